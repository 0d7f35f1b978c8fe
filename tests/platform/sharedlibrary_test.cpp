/*
 * Tests a wrapper that opens a shared library by name and looks up functions in it, and boundOnce,
 * which fills a table of such functions a single time. Failures are expected as a false or null
 * result together with a message on stderr, so capturing starts before the step that fails. The C
 * maths library serves as the library that is present.
 */
#include "platform/sharedlibrary.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SharedLibrary, BindsTheFunctionsOfALibraryOpenedByItsSoname) {
    SharedLibrary libm("libm.so.6");
    ASSERT_TRUE(libm.isOpen());
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(libm.bind("cos", cosine));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.5), std::cos(0.5));
}

TEST(SharedLibrary, AFunctionTheLibraryLacksIsNullAndSaysSo) {
    SharedLibrary libm("libm.so.6");
    // Starts as a non-null pointer, so the null check below proves that a failed bind clears it.
    void (*missing)() = +[] {};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(libm.bind("fb24_no_such_function", missing));
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("fb24_no_such_function"),
              std::string::npos);
}

TEST(SharedLibrary, ALibraryThatCannotBeOpenedBindsNothingAndSaysSo) {
    // The message comes from the constructor, so capturing has to begin before the object exists.
    testing::internal::CaptureStderr();
    SharedLibrary absent("libfb24-no-such-library.so.0");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(absent.isOpen());
    EXPECT_NE(said.find("libfb24-no-such-library.so.0"), std::string::npos);
    int (*function)() = nullptr;
    EXPECT_FALSE(absent.bind("anything", function));
    EXPECT_EQ(function, nullptr);
}

TEST(SharedLibrary, ATableIsBoundAtItsFirstUseAndNeverAgain) {
    struct Calls {
        double (*cosine)(double) = nullptr;
    };
    // As lasting as the table, so that a repeated run of the test counts the same.
    static int binds = 0;
    const auto table = [] {
        return boundOnce<Calls>([](Calls& c) {
            ++binds;
            // Static, so the library object outlives the binding call and the bound pointer can
            // still be called afterwards.
            static SharedLibrary libm("libm.so.6");
            return libm.bind("cos", c.cosine);
        });
    };
    const Calls* first = table();
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->cosine(0.25), std::cos(0.25));
    // The same address and a count of 1 show that the second call returned the kept table.
    EXPECT_EQ(table(), first);
    EXPECT_EQ(binds, 1);
}

TEST(SharedLibrary, ATableThatCannotBeBoundIsNullAndIsNotTriedAgain) {
    struct Calls {
        void (*missing)() = nullptr;
    };
    static int binds = 0;
    const auto table = [] {
        return boundOnce<Calls>([](Calls& c) {
            ++binds;
            static SharedLibrary libm("libm.so.6");
            return libm.bind("fb24_no_such_function", c.missing);
        });
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(table(), nullptr);
    EXPECT_EQ(table(), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(binds, 1);
    // Equal first and last positions mean that the second call did not repeat the message.
    EXPECT_EQ(said.find("fb24_no_such_function"), said.rfind("fb24_no_such_function"));
}
