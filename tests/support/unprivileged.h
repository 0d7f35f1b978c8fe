#pragma once
// Runs a piece of a test in a child process as an ordinary user, where file permissions
// apply: the tests may run as root, whom no permission stops. The child is forked from the
// test (which has one thread, so the fork copies a consistent process); as root it gives up
// its groups and becomes nobody before it runs the work, otherwise it keeps the test's user.
// What the work returns comes back through a pipe.
//   runUnprivileged([&] { return QByteArray::number(QFile(path).open(QIODevice::ReadOnly)); })
#include <QByteArray>

#include <functional>
#include <optional>

// nullopt when the child could not be made, could not drop its privileges or did not end
// normally.
std::optional<QByteArray> runUnprivileged(const std::function<QByteArray()>& work);

// Whether a child of runUnprivileged runs as another user than the test.
bool runsAsAnotherUser();
