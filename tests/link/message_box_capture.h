#pragma once
// Records every message box shown while it lives and answers each with OK.

#include "link_test_host.h"
#include "platform/message_box.h"

#include <functional>
#include <vector>

namespace linktest {

class CMessageBoxCapture {
public:
    CMessageBoxCapture()
    {
        // The application installs its own handler when it is made.
        EnsureQtApp();
        m_previous = platform::SetMessageBoxHandler([this](const CString& text, UINT) {
            texts.push_back(text);
            if (onBox)
                onBox(text);
            return IDOK;
        });
    }
    ~CMessageBoxCapture() { platform::SetMessageBoxHandler(m_previous); }

    int Count(const char* pszText) const
    {
        int n = 0;
        for (const CString& t : texts)
            n += t == pszText;
        return n;
    }

    std::vector<CString> texts;
    std::function<void(const CString&)> onBox;

private:
    platform::MessageBoxHandler m_previous;
};

} // namespace linktest
