#pragma once
// CWaitCursor: the busy cursor over the program's windows for as long as the object lives,
// for work that holds the user-interface thread (an access code's check).

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

namespace platform::detail {
// How many busy cursors were shown so far, for the tests.
int WaitCursorsShown();
} // namespace platform::detail
