/*
 * Runs a state machine over the link one byte at a time, with its place kept in members, so a
 * frame may be split anywhere between calls. The bytes from the mark up to the checksum gather in
 * m_frame, which the checksum is taken over, while m_request is filled alongside.
 */
#include "request_parser.h"

#include "frame.h"

void CSimRequestParser::Feed(const BYTE* p, std::size_t n, const Handler& handler)
{
    for (std::size_t i = 0; i < n; ++i) {
        const BYTE b = p[i];
        switch (m_state) {
        case State::Start:
            if (b == sim::kFrameStart) {
                m_frame.clear();
                m_request = SimRequest{};
                m_state = State::Mark;
            } else {
                ++m_nDropped;
            }
            break;
        case State::Mark:
            if (b == sim::kFrameMark) {
                m_frame.push_back(b);
                m_state = State::Command;
            } else {
                // Two bytes: the start byte, which m_frame does not hold, and this one.
                m_nDropped += 2;
                m_state = State::Start;
            }
            break;
        case State::Command:
            if (b == sim::kCmdRead || b == sim::kCmdWrite || b == sim::kCmdStatus) {
                m_frame.push_back(b);
                m_request.command = b;
                m_state = State::AddressLow;
            } else {
                // Only the mark is in m_frame here, so 1 + 2 = 3 bytes count: start, mark and this
                // one.
                m_nDropped += m_frame.size() + 2;
                m_state = State::Start;
            }
            break;
        case State::AddressLow:
            m_frame.push_back(b);
            m_request.address = b;
            m_state = State::AddressHigh;
            break;
        case State::AddressHigh:
            m_frame.push_back(b);
            // Low byte first: 0x34 and then 0x12 give 0x1234.
            m_request.address = static_cast<WORD>(m_request.address | (b << 8));
            m_state = State::Length;
            break;
        case State::Length:
            m_frame.push_back(b);
            m_request.length = b;
            // A read's length is what it asks for, so no data follows it. A write of length 0 must
            // skip Data too: the size is compared after a byte is added and would not match 0.
            m_state = m_request.command == sim::kCmdWrite && b > 0 ? State::Data : State::Checksum;
            break;
        case State::Data:
            m_frame.push_back(b);
            m_request.data.push_back(b);
            if (m_request.data.size() == m_request.length)
                m_state = State::Checksum;
            break;
        case State::Checksum:
            m_state = State::Start;
            if (sim::FrameChecksum(m_frame.data(), m_frame.size()) == b)
                handler(m_request);
            else
                ++m_nBadChecksums;
            break;
        }
    }
}
