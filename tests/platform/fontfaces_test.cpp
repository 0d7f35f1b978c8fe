/*
 * Checks which font packages are reported as missing for a given set of installed families. The
 * lookup is passed in as a function, so the table can pretend any set of fonts without touching
 * the machine's own.
 */
#include "platform/fontfaces.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Installed {
    const char* label;
    std::set<QString> families;
    QStringList missing;
};
// GoogleTest finds this by its name and argument types and prints the label in place of the
// struct's raw bytes when a case fails.
void PrintTo(const Installed& c, std::ostream* os) { *os << c.label; }

class MissingPackages : public ::testing::TestWithParam<Installed> {};

TEST_P(MissingPackages, NameThePackagesOfTheFacesThatAreNotThere) {
    const auto has = [&](const QString& family) { return GetParam().families.count(family) > 0; };
    EXPECT_EQ(fontfaces::missingPackages(has), GetParam().missing);
}

// Each package is named once, gothic before mincho, even when both gothic faces are absent, as in
// "none". Unrelated families such as DejaVu Sans change nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, MissingPackages,
    ::testing::Values(Installed{"all", {"IPAGothic", "IPAPGothic", "IPAMincho"}, {}},
                      Installed{"none", {}, {"fonts-ipafont-gothic", "fonts-ipafont-mincho"}},
                      Installed{"only_latin_faces",
                                {"DejaVu Sans", "Liberation Serif"},
                                {"fonts-ipafont-gothic", "fonts-ipafont-mincho"}},
                      // The proportional face comes in the same package as the fixed one.
                      Installed{"gothic_without_its_proportional_face",
                                {"IPAGothic", "IPAMincho"},
                                {"fonts-ipafont-gothic"}},
                      Installed{
                          "no_mincho", {"IPAGothic", "IPAPGothic"}, {"fonts-ipafont-mincho"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The machine the tests run on has the packages the install script installs.
TEST(MissingPackages, NoneHere) { EXPECT_EQ(fontfaces::missingPackages(), QStringList{}); }

}  // namespace
