#pragma once
// The release this build is: the panel's version box and every --version say it.
inline constexpr char kProgramVersion[] = "4.0.0";
