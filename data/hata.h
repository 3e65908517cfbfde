#pragma once

#include <QString>
#include <stdexcept>

// The one error the program reports to a teacher: a Turkish sentence that says what is wrong
// and what to do, with the library's own words attached where a library failed.
class Hata : public std::runtime_error {
public:
    explicit Hata(const QString& mesaj)
        : std::runtime_error(mesaj.toStdString())
        , m_mesaj(mesaj)
    {
    }

    const QString& mesaj() const noexcept { return m_mesaj; }

private:
    QString m_mesaj;
};
