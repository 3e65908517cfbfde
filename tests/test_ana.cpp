#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

// One QApplication for every test of an executable: drawing needs fonts, windows need widgets.
// Listing the tests needs neither, so it works without a display.
int main(int argc, char** argv)
{
    bool yalnizca_liste = false;
    for (int i = 1; i < argc; ++i)
        yalnizca_liste = yalnizca_liste || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    std::unique_ptr<QApplication> uygulama;
    if (!yalnizca_liste)
        uygulama = std::make_unique<QApplication>(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
