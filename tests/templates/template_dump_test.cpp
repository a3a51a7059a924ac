// Every registered template written out field by field to ui-png/templates.txt in the build
// tree: a change that must leave the templates as they were compares it with the file of an
// earlier build.

#include "platform/test_seam.h"
#include "template_description.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(TemplateDump, WritesEveryRegisteredTemplate)
{
    std::ofstream out(platform::test::OutputFolder() + "/templates.txt");
    for (UINT nID : RegisteredDialogTemplates())
        out << Describe(*FindDialogTemplate(nID)) << '\n';
    EXPECT_TRUE(out.good());
}

} // namespace
