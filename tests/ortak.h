#pragma once

#include "etkilesim.h"

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <QFile>

#include <ostream>
#include <utility>

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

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

// The person at the screen, for tests: every message box is recorded as "title|text" and never
// shown, so no modal box blocks a run; a question is answered from `cevaplar` in turn, and
// with yes once they are used up; the file dialog answers from `secilecek_resimler` in turn,
// and as cancelled once they are used up.
struct KayitliEtkilesim {
    QStringList mesajlar; // every box, in the order shown
    QStringList bilgiler; // the information boxes
    QStringList hatalar;  // the error boxes
    QStringList sorular;  // the questions
    QList<bool> cevaplar;
    QStringList secilecek_resimler;
    QStringList secilecek_tablolar; // the same, for the CSV file dialog
    QStringList acilanlar; // the local paths the desktop was asked to open
    AcmaSonucu acma_sonucu = AcmaSonucu::acildi; // what the desktop answers, at once
    int cikis_kodu = 0;

    Etkilesim etkilesim()
    {
        const auto kaydet = [this](QStringList& kutular) {
            return [this, &kutular](QWidget*, const QString& baslik, const QString& metin) {
                const QString kutu = baslik + QLatin1Char('|') + metin;
                mesajlar << kutu;
                kutular << kutu;
            };
        };
        Etkilesim e;
        e.bilgi = kaydet(bilgiler);
        e.hata = kaydet(hatalar);
        e.soru = [this, soru_kaydet = kaydet(sorular)](QWidget* ust, const QString& baslik, const QString& metin) {
            soru_kaydet(ust, baslik, metin);
            return cevaplar.isEmpty() || cevaplar.takeFirst();
        };
        e.resim_sec = [this](QWidget*) { return secilecek_resimler.isEmpty() ? QString() : secilecek_resimler.takeFirst(); };
        e.tablo_sec = [this](QWidget*) { return secilecek_tablolar.isEmpty() ? QString() : secilecek_tablolar.takeFirst(); };
        e.ac = [this](QWidget*, const QUrl& adres, const std::function<void(AcmaSonucu, int)>& bitti) {
            acilanlar << adres.toLocalFile();
            bitti(acma_sonucu, cikis_kodu);
        };
        return e;
    }
};

// Readable failures for Qt texts.
// Runs a tool (Poppler's, say) to its end and gives what it wrote; a failure fails the test.
inline QString calistir(const QString& program, const QStringList& argumanlar)
{
    QProcess p;
    p.start(program, argumanlar);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// The immutable flag: not even root may change, replace or add to what carries it. Set through
// the same ioctl as chattr +i; false where the file system or the user's rights refuse it.
inline bool degismez_yap(const QString& yol, bool acik)
{
    const int fd = ::open(QFile::encodeName(yol).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int bayraklar = 0;
    bool tamam = ::ioctl(fd, FS_IOC_GETFLAGS, &bayraklar) == 0;
    if (tamam) {
        bayraklar = acik ? (bayraklar | FS_IMMUTABLE_FL) : (bayraklar & ~FS_IMMUTABLE_FL);
        tamam = ::ioctl(fd, FS_IOC_SETFLAGS, &bayraklar) == 0;
    }
    ::close(fd);
    return tamam;
}

// Lifts the flag again when the case ends, also when it ends early, so the temporary folder
// can be removed.
class Degismez {
public:
    explicit Degismez(QString yol)
        : m_yol(std::move(yol))
        , m_tamam(degismez_yap(m_yol, true))
    {
    }
    ~Degismez() { kaldir(); }
    Degismez(const Degismez&) = delete;
    Degismez& operator=(const Degismez&) = delete;

    bool tamam() const { return m_tamam; }
    void kaldir()
    {
        if (m_tamam)
            m_tamam = !degismez_yap(m_yol, false);
    }

private:
    QString m_yol;
    bool m_tamam;
};

// Lowers the size limit for files this process writes, as a full disk would.
class DosyaBoyutuSiniri {
public:
    explicit DosyaBoyutuSiniri(rlim_t bayt)
    {
        getrlimit(RLIMIT_FSIZE, &m_onceki);
        m_onceki_sinyal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit yeni = m_onceki;
        yeni.rlim_cur = bayt;
        setrlimit(RLIMIT_FSIZE, &yeni);
    }
    ~DosyaBoyutuSiniri()
    {
        setrlimit(RLIMIT_FSIZE, &m_onceki);
        std::signal(SIGXFSZ, m_onceki_sinyal);
    }

private:
    rlimit m_onceki{};
    void (*m_onceki_sinyal)(int) = nullptr;
};
