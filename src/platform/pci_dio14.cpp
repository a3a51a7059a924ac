/*
 * Forwards the card library's calls to the one simulated card. Only OpenDAQDevice looks at the
 * PrintDataBackend setting; the others need no check, since a card that was never opened answers
 * LOGIC_Init, LOGIC_SendDma and LOGIC_CheckCompletion with 0.
 */
#include "platform/pci_dio14.h"

#include "platform/installation.h"
#include "platform/pci_dio14_sim.h"

namespace {
CSimulatedPciDio14& Card()
{
    return CSimulatedPciDio14::Instance();
}
} // namespace

int OpenDAQDevice(int nBoard)
{
    // The card exists only as the simulated one; a real installation has none.
    if (CInstallationSettings::Instance().GetString("PrintDataBackend") != "simulated")
        return -1;
    return Card().Open(nBoard);
}

int CloseDAQDevice(int nBoard)
{
    return Card().CloseDevice(nBoard);
}

int LOGIC_Init(int nBoard)
{
    return Card().InitLogic(nBoard);
}

int LOGIC_Close(int nBoard)
{
    return Card().CloseLogic(nBoard);
}

int LOGIC_SendDma(int nBoard, int nFlag, DWORD dwSize, const void* pData)
{
    return Card().SendDma(nBoard, nFlag, dwSize, pData);
}

int LOGIC_CheckCompletion(int nBoard)
{
    return Card().CheckCompletion(nBoard);
}
