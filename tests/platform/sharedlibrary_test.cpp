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
    void (*missing)() = +[] {};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(libm.bind("fb24_no_such_function", missing));
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("fb24_no_such_function"),
              std::string::npos);
}

TEST(SharedLibrary, ALibraryThatCannotBeOpenedBindsNothingAndSaysSo) {
    testing::internal::CaptureStderr();
    SharedLibrary absent("libfb24-no-such-library.so.0");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(absent.isOpen());
    EXPECT_NE(said.find("libfb24-no-such-library.so.0"), std::string::npos);
    int (*function)() = nullptr;
    EXPECT_FALSE(absent.bind("anything", function));
    EXPECT_EQ(function, nullptr);
}
