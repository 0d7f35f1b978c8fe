#pragma once
// A small file system over a folder, for a test to fill up: a tmpfs of the given size, where
// the test runs as root and may mount. The mount is made in a mount namespace of the test's
// own, private to it, so no other process ever sees it, and it goes with the test process
// however that ends; the object also unmounts it and goes back to the namespace it came from.
// Where mounting is not permitted, mounted() is false and why() says what refused it.
//   SmallFileSystem fs(dir.path(), 64);  if (fs.mounted()) fs.fill("filler");
#include <QString>

class SmallFileSystem {
public:
    SmallFileSystem(const QString& folder, int kibibytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return m_mounted; }
    const QString& why() const { return m_why; }
    // Writes a file of that name in the folder until the file system has no room left.
    bool fill(const QString& name) const;

private:
    QString m_folder;
    int m_ownNamespace = -1;  // the namespace to go back to, while in a private one
    bool m_mounted = false;
    QString m_why;
};
