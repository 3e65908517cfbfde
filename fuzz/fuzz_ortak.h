#pragma once

// What every target does at start and when it finds something. Each target is one source file,
// which includes this once.

#include <QDir>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// A finding: says what is wrong and aborts, and libFuzzer keeps the input that did it.
[[noreturn]] inline void bulgu(const char* neden)
{
    std::fprintf(stderr, "%s\n", neden);
    std::abort();
}

// A finding about one text, which is quoted after the reason.
[[noreturn]] inline void bulgu(const char* neden, const QString& metin)
{
    std::fprintf(stderr, "%s: '%s'\n", neden, metin.toStdString().c_str());
    std::abort();
}

// Before the first input: Qt draws offscreen and keeps its warnings to itself (its decoders warn
// about every broken input; the findings are what matters), and the working directory, where
// the targets write their files and where relative picture paths are looked up, is an empty
// folder of the run's own, in memory where the machine has it, since the picture writer syncs
// every file it finishes to the disk.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication uygulama(*argc, *argv);
    static QTemporaryDir klasor(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/grafik_fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/grafik_fuzz-XXXXXX"));
    if (!klasor.isValid() || !QDir::setCurrent(klasor.path()))
        bulgu("no empty folder to work in");
    return 0;
}
