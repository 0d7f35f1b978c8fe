// Writes the tests' hand-laid sample settings file (every setting changed, the board at
// (30, 45) and the folded-out panel at (150, 200) pixels) to the path given.
// usage: make-settings-file PATH
#include "support/settingslayout.h"

#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-settings-file PATH\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray bytes = laySampleFile();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return 1;
    return 0;
}
