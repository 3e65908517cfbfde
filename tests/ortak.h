#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <ostream>

#include <gtest/gtest.h>

// Runs a test inside a fresh temporary working directory, as the program runs in the
// teacher's folder, and goes back afterwards.
class GeciciCalismaKlasoru {
public:
    GeciciCalismaKlasoru()
        : m_onceki(QDir::currentPath())
    {
        EXPECT_TRUE(m_klasor.isValid());
        QDir::setCurrent(m_klasor.path());
    }
    ~GeciciCalismaKlasoru() { QDir::setCurrent(m_onceki); }

    QString yol(const QString& ad = QString()) const { return ad.isEmpty() ? m_klasor.path() : m_klasor.filePath(ad); }

private:
    QString m_onceki;
    QTemporaryDir m_klasor;
};

// Readable failures for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
