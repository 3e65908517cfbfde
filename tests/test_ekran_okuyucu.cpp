// The data-entry window saved while a screen reader reads the program's windows over the
// accessibility bus. The command line of this test (tests/CMakeLists.txt) gives it a D-Bus
// session of its own, in which the accessibility bus and its registry start on demand, and turns
// Qt's accessibility bridge on as a running screen reader does.

#include "ortak.h"

#include "ayarlar.h"
#include "grafik_uygulamasi.h"
#include "veri_penceresi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace {

constexpr int tekrar = 12; // saves; a window read while it was hidden crashed about one save in four
constexpr int bekleme_ms = 20000; // for the reader to start and to see a window

// The reader's lines: "hazir" once, then "okundu <n> <window names>" after every whole reading.
class Okuyucu {
public:
    Okuyucu()
    {
        QObject::connect(&m_surec, &QProcess::readyReadStandardOutput, [this] {
            while (m_surec.canReadLine()) {
                const QString satir = QString::fromUtf8(m_surec.readLine()).trimmed();
                if (satir == QStringLiteral("hazir"))
                    m_hazir = true;
                if (satir.startsWith(QStringLiteral("okundu "))) {
                    ++m_okuma;
                    m_son_okuma = satir.section(QLatin1Char(' '), 2);
                }
            }
        });
        m_surec.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_surec.start(QStringLiteral(PYTHON3),
                      {QStringLiteral(EKRAN_OKUYUCU), QString::number(QCoreApplication::applicationPid())});
    }
    ~Okuyucu()
    {
        m_surec.kill();
        m_surec.waitForFinished();
    }

    bool hazir() const { return m_hazir; }
    int okuma() const { return m_okuma; }
    // The names of the windows in the last whole reading.
    QStringList pencereler() const { return m_son_okuma.split(QLatin1Char('|')); }
    bool calisiyor() const { return m_surec.state() != QProcess::NotRunning; }

private:
    QProcess m_surec;
    bool m_hazir = false;
    int m_okuma = 0;
    QString m_son_okuma;
};

// Waits in a real event loop, which serves the reader's requests as soon as they come;
// QTest::qWaitFor sleeps between its turns and would slow every request down.
bool bekle(const std::function<bool()>& kosul, int ms = bekleme_ms)
{
    QEventLoop dongu;
    QTimer yokla;
    QObject::connect(&yokla, &QTimer::timeout, [&] {
        if (kosul())
            dongu.quit();
    });
    yokla.start(5);
    QTimer::singleShot(ms, &dongu, &QEventLoop::quit);
    if (!kosul())
        dongu.exec();
    return kosul();
}

} // namespace

TEST(EkranOkuyucu, OkurkenKaydetmekCokertmez)
{
    ASSERT_EQ(qgetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QByteArray("1")) << "run this test through ctest";
    GeciciCalismaKlasoru klasor;
    QWidget root;
    // The real message boxes: the "Başarılı" box runs its own event loop, in which the
    // reader's requests are served.
    GrafikUygulamasi uyg(&root);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));

    // Two readers at once, as a screen reader beside another assistive tool; either one alone
    // seldom asks at the moment that matters.
    Okuyucu okuyucu;
    Okuyucu ikinci;
    ASSERT_TRUE(bekle([&] {
        return (okuyucu.hazir() && ikinci.hazir()) || !okuyucu.calisiyor() || !ikinci.calisiyor();
    }));
    ASSERT_TRUE(okuyucu.hazir() && ikinci.hazir()) << "the readers did not find this program on the accessibility bus";

    for (int i = 1; i <= tekrar; ++i) {
        SCOPED_TRACE(i);
        uyg.parametre_penceresi_ac();
        QPointer<VeriPenceresi> p = root.findChild<VeriPenceresi*>();
        ASSERT_TRUE(p);
        const QString baslik = QStringLiteral("Okunan Başlık %1").arg(i);
        p->ent_baslik->setText(baslik);
        // The reader has read the whole window before the save.
        const int acilista = okuyucu.okuma();
        ASSERT_TRUE(bekle(
            [&] { return okuyucu.okuma() > acilista && okuyucu.pencereler().contains(p->windowTitle()); }));

        // The box comes up from the event loop once the window is gone, and is closed once the
        // reader has read the whole tree twice while it was open.
        QString kutu_metni;
        bool pencere_kutudan_once_gitti = false;
        int kutu_acilinca = -1;
        bool kutu_kapandi = false;
        QTimer kapatici;
        QObject::connect(&kapatici, &QTimer::timeout, [&] {
            auto* kutu = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!kutu || kutu->windowTitle() != QStringLiteral("Başarılı"))
                return;
            if (kutu_acilinca < 0) {
                kutu_acilinca = okuyucu.okuma();
                kutu_metni = kutu->text();
                pencere_kutudan_once_gitti = p.isNull();
            }
            if (okuyucu.okuma() > kutu_acilinca + 1 || !okuyucu.calisiyor()) {
                kutu->button(QMessageBox::Ok)->click();
                kutu_kapandi = true;
            }
        });
        kapatici.start(10);
        QTest::mouseClick(p->btn_kaydet, Qt::LeftButton);
        EXPECT_TRUE(bekle([&] { return kutu_kapandi; })) << "no box was closed";
        kapatici.stop();

        EXPECT_EQ(kutu_metni, QStringLiteral("Tüm veriler ve ayarlar DB'ye kaydedildi!"));
        EXPECT_TRUE(pencere_kutudan_once_gitti);
        EXPECT_EQ(uyg.grafik_verileri[anahtar::baslik], baslik);
        EXPECT_TRUE(p.isNull()) << "the window was not disposed of";
        ASSERT_TRUE(okuyucu.calisiyor() && ikinci.calisiyor());
    }
}

// A reader presses "💾 VERİLERİ KAYDET VE KAPAT" over the bus while a box of the data-entry
// window runs: the window behind a modal box is still on the bus, and its buttons still take a
// press. The press does nothing; the box, the window and what was typed are all still there,
// and the save works once the box is closed. The press used to delete the window, and with it
// the box that ran on the stack under it.
TEST(EkranOkuyucu, KutuAcikkenArkadakiKaydetDugmesineBasmakBirSeyYapmaz)
{
    ASSERT_EQ(qgetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QByteArray("1")) << "run this test through ctest";
    GeciciCalismaKlasoru klasor;
    QWidget root;
    GrafikUygulamasi uyg(&root); // the real boxes and the real file chooser
    const Etkilesim gercek = uyg.etkilesim;
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    const QString kaydet_dugmesi = QStringLiteral("💾 VERİLERİ KAYDET VE KAPAT");

    const struct {
        const char* ad;
        QString secilen; // empty: the real file chooser
    } durumlar[] = {
        {"virgullu resim yolunun hata kutusu", QStringLiteral("/resimler/elma, kırmızı.png")},
        {"dosya secici", QString()},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        uyg.etkilesim = gercek;
        if (!d.secilen.isEmpty())
            uyg.etkilesim.resim_sec = [&d](QWidget*) { return d.secilen; };
        const GrafikVerileri onceki = uyg.grafik_verileri;
        uyg.grafik_turu = GrafikTuru::nesne;
        uyg.parametre_penceresi_ac();
        QPointer<VeriPenceresi> p = root.findChild<VeriPenceresi*>();
        ASSERT_TRUE(p);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
        p->ent_baslik->setText(QStringLiteral("Basılan Başlık"));

        QProcess basici;
        basici.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer basildiktan_sonra;
        QString basicinin_sozu;
        bool kutu_goruldu = false;
        bool pencere_durdu = false;
        bool kutu_acik_kaldi = false;
        QTimer izleyici;
        QObject::connect(&izleyici, &QTimer::timeout, [&] {
            QWidget* kutu = QApplication::activeModalWidget();
            if (!kutu || kutu == p.data())
                return;
            if (!kutu_goruldu) {
                kutu_goruldu = true;
                basici.start(QStringLiteral(PYTHON3), {QStringLiteral(EKRAN_OKUYUCU),
                                                       QString::number(QCoreApplication::applicationPid()),
                                                       QStringLiteral("--bas"), kaydet_dugmesi});
                return;
            }
            if (basici.state() != QProcess::NotRunning)
                return;
            if (!basildiktan_sonra.isValid())
                basildiktan_sonra.start();
            if (basildiktan_sonra.elapsed() < 500) // Qt's press clicks on a short timer
                return;
            izleyici.stop();
            basicinin_sozu = QString::fromUtf8(basici.readAllStandardOutput()).trimmed();
            pencere_durdu = !p.isNull();
            kutu_acik_kaldi = QApplication::activeModalWidget() == kutu && kutu->isVisible();
            if (auto* mesaj = qobject_cast<QMessageBox*>(kutu))
                mesaj->button(QMessageBox::Ok)->click();
            else if (auto* dialog = qobject_cast<QDialog*>(kutu))
                dialog->reject();
        });
        izleyici.start(10);
        QTest::mouseClick(p->satir_frame->findChild<QPushButton*>(), Qt::LeftButton);
        izleyici.stop();

        EXPECT_TRUE(kutu_goruldu);
        EXPECT_EQ(basicinin_sozu, QStringLiteral("basildi"));
        EXPECT_TRUE(pencere_durdu) << "the window was deleted under its box";
        EXPECT_TRUE(kutu_acik_kaldi);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->ent_baslik->text(), QStringLiteral("Basılan Başlık"));
        EXPECT_EQ(uyg.grafik_verileri, onceki);

        // With the box gone, the same button saves; the "Başarılı" box comes once the window is gone.
        bool basarili = false;
        uyg.etkilesim.bilgi = [&](QWidget*, const QString& baslik, const QString&) {
            basarili = baslik == QStringLiteral("Başarılı");
        };
        QTest::mouseClick(p->btn_kaydet, Qt::LeftButton);
        EXPECT_TRUE(bekle([&] { return basarili; }));
        EXPECT_TRUE(p.isNull());
        EXPECT_EQ(uyg.grafik_verileri[anahtar::baslik], QStringLiteral("Basılan Başlık"));
        uyg.grafik_verileri = onceki;
    }
}
