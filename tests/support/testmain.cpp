// One QApplication for every test executable: widgets need it, and the offscreen platform
// keeps the tests off any display.

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // No test sounds on the machine's sound card; the playback tests pick SDL's disk driver
    // for themselves.
    qputenv("SDL_AUDIODRIVER", "dummy");
    qputenv("FB24_TEST_DATA", FB24_TEST_DATA_DIR);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
