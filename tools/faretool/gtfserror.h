#pragma once
// Why a GTFS feed, or the route asked for, cannot become a fare data file: one sentence for
// the user, naming the file (and line) or the route and trip it is about.
#include <QString>

#include <exception>

class GtfsError final : public std::exception {
public:
    explicit GtfsError(QString message) : m_message(std::move(message)) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return "GtfsError"; }

private:
    QString m_message;
};
