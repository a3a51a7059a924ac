/*
 * Keeps the print order of the job table. A row in the order holds a number from 1 up, and 0 means
 * it is not in it. Ordering the selected row looks up one rule by its status, which queues the row
 * last, takes it out or leaves it, and also tells the caller what to do with the delete button.
 * Taking a row out, by hand or after a failure, renumbers the rows behind it.
 */
#include "screens/jobs/job_list.h"

namespace {

enum class OrderAction { kToStandby, kIntoOrder, kOutOfOrder, kNone };

struct OrderRule {
    OrderAction action;
    OrderDeleteButton deleteButton;
};

// By status, JOB_RECEIVED to JOB_ABORT.
// clang-format off
constexpr OrderRule kOrderRules[] = {
    {OrderAction::kToStandby, OrderDeleteButton::kEnable},
    {OrderAction::kIntoOrder, OrderDeleteButton::kEnable},
    {OrderAction::kOutOfOrder, OrderDeleteButton::kDisable},
    {OrderAction::kNone, OrderDeleteButton::kDisable},
    {OrderAction::kNone, OrderDeleteButton::kDisable},
    {OrderAction::kOutOfOrder, OrderDeleteButton::kDisable},
    {OrderAction::kOutOfOrder, OrderDeleteButton::kDisable},
};
// clang-format on
constexpr OrderRule kOtherStatusRule{OrderAction::kNone, OrderDeleteButton::kUnchanged};

} // namespace

void CJobList::ActivateRow(int nRow)
{
    if (nRow < 0 || nRow >= kJobTableRows)
        return;
    // The bound is the table size, not the job count, so a row past the last job can be selected;
    // OrderSelectedJob checks the count itself.
    m_nSelRow = nRow;
    m_selJob = g_arrJobTable[nRow];
}

OrderDeleteButton CJobList::OrderSelectedJob()
{
    if (m_nSelRow < 0 || m_nSelRow >= m_nJobCount)
        return OrderDeleteButton::kUnchanged;
    JobItem& row = g_arrJobTable[m_nSelRow];
    // The rule is fixed before the switch changes the status, so the returned button state belongs
    // to the status the row had on entry.
    const OrderRule rule
        = row.nStatus >= JOB_RECEIVED && row.nStatus <= JOB_ABORT ? kOrderRules[row.nStatus] : kOtherStatusRule;
    switch (rule.action) {
    case OrderAction::kToStandby:
        row.nStatus = JOB_STANDBY;
        row.nOrderNo = 0;
        break;
    case OrderAction::kIntoOrder:
        ++m_nOrderCount;
        row.nStatus = JOB_PRINT_WAIT;
        row.nOrderNo = m_nOrderCount;
        break;
    case OrderAction::kOutOfOrder:
        TakeOutOfOrder(m_nSelRow);
        row.nStatus = JOB_STANDBY;
        break;
    case OrderAction::kNone: break;
    }
    m_selJob = row;
    return rule.deleteButton;
}

void CJobList::TakeOutOfOrder(int nRow)
{
    if (nRow < 0 || nRow >= m_nJobCount)
        return;
    JobItem& row = g_arrJobTable[nRow];
    const int n = row.nOrderNo;
    row.nOrderNo = 0;
    // A row already out of the order (a job that failed) moves no other.
    if (n <= 0)
        return;
    // The jobs behind it move up one place.
    for (int i = 0; i < m_nJobCount; ++i) {
        int& nOther = g_arrJobTable[i].nOrderNo;
        // With orders 1, 2 and 3, taking out 2 turns 3 into 2 and the count falls to 2.
        if (i != nRow && nOther > n && nOther <= n + m_nOrderCount)
            --nOther;
    }
    if (m_nOrderCount > 0)
        --m_nOrderCount;
}

void CJobList::FailOrderedJob(int nRow)
{
    if (nRow < 0 || nRow >= m_nJobCount)
        return;
    TakeOutOfOrder(nRow);
    // The failed row now has order number 0, so ordering it again only returns it to standby.
    g_arrJobTable[nRow].nStatus = JOB_ABORT;
}

void CJobList::AllClearOrder()
{
    m_nOrderCount = 0;
    for (int i = 0; i < m_nJobCount; ++i) {
        JobItem& row = g_arrJobTable[i];
        row.nOrderNo = 0;
        if (row.nStatus >= JOB_PRINT_WAIT)
            row.nStatus = JOB_STANDBY;
    }
    if (m_selJob.nStatus >= JOB_PRINT_WAIT) {
        m_selJob.nStatus = JOB_STANDBY;
        m_selJob.nOrderNo = 0;
    }
}
