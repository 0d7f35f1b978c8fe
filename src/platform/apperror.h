#pragma once
// The errors the board reports, numbered as its users know them from Windows programs: a
// message shows the number and a Japanese description. One table of the kinds in use, so the same
// failure always reads the same.
//   AppError(ErrorNumber::SubscriptOutOfRange).description() ==
//   "インデックスが有効範囲にありません。"
#include <QString>

#include <exception>

enum class ErrorNumber {
    Overflow = 6,
    OutOfMemory = 7,
    SubscriptOutOfRange = 9,
    TypeMismatch = 13,
    BadFileName = 52,
    FileNotFound = 53,
    DeviceIoError = 57,
    InputPastEndOfFile = 62,
    DeviceUnavailable = 68,
    PathFileAccessError = 75,
    PathNotFound = 76,
    InvalidPropertyValue = 380,
    PictureTooLarge = 480,
    InvalidPicture = 481,
};

QString errorDescription(int number);

// Raised to the caller where an operation fails as a whole; handlers catch it and report it.
class AppError final : public std::exception {
public:
    explicit AppError(ErrorNumber number) : m_number(static_cast<int>(number)) {}
    AppError(int number, QString description)
        : m_number(number), m_description(std::move(description)) {}

    int number() const { return m_number; }
    QString description() const {
        return m_description.isEmpty() ? errorDescription(m_number) : m_description;
    }
    const char* what() const noexcept override { return "AppError"; }

private:
    int m_number;
    QString m_description;
};
