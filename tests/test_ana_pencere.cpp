/*
 * Drives the real main window through clicks, keys and accessibility presses, and checks what it
 * shows, writes and remembers. A test enters a fresh working directory first, because the database
 * and the output folder are found relative to it, and then builds the recorder, the root widget
 * and the application object on top. Destruction runs the other way round, so the recorder
 * outlives the window whose callbacks point into it. Message boxes end up as "title|text" in the
 * recorder, except in one test that puts the real box in place for a while.
 */
#include "ortak.h"

#include "ayarlar.h"
#include "grafik_turu.h"
#include "grafik_uygulamasi.h"
#include "veri_penceresi.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <QWidget>

#include <SQLiteCpp/Database.h>

#include <cstdlib>

namespace {

// Stores the default data with `tur` as the kind, so that a window built later in the same folder
// starts from it. The text goes through TurSecimi::oku, which lets a test save a kind the selector
// does not list. The connection closes on return, before the window opens its own.
void kayitli_tur(const char* tur)
{
    auto db = Veritabani::veritabani_ac();
    auto veriler = varsayilan_veriler();
    db.ayarlari_kaydet(veriler, TurSecimi::oku(QString::fromUtf8(tur)));
}

// The data-entry windows open on the main window. The class has no meta-object of its own, so
// findChildren<VeriPenceresi*> would count the message boxes too.
int veri_pencereleri(QWidget* root)
{
    int sayi = 0;
    // The search goes through all levels below root; a dialog of another class casts to nullptr
    // and adds 0.
    for (QDialog* d : root->findChildren<QDialog*>())
        sayi += dynamic_cast<VeriPenceresi*>(d) != nullptr;
    return sayi;
}

// The widgets in the order of the layout. Spacers and nested layouts have no widget and are
// skipped, so an index counts widgets only. `root` must already have a layout.
QList<QWidget*> sirali_bilesenler(QWidget* root)
{
    QList<QWidget*> bilesenler;
    for (int i = 0; i < root->layout()->count(); ++i)
        if (QWidget* w = root->layout()->itemAt(i)->widget())
            bilesenler << w;
    return bilesenler;
}

} // namespace

// The indexes used here follow the layout: 0 is the heading, 1 the selector, 2 to 5 the four
// buttons, 6 the check box. A widget put in between shifts every later one.
TEST(AnaPencere, BilesenlerSiraMetinVeRenkleriyle)
{
    GeciciCalismaKlasoru klasor;
    KayitliEtkilesim kayit;
    QWidget root;
    GrafikUygulamasi uyg(&root, kayit.etkilesim());
    EXPECT_EQ(root.windowTitle(), QStringLiteral("Norvela v3.0 - www.example.org"));
    EXPECT_EQ(root.size(), QSize(550, 720));
    EXPECT_EQ(uyg.proje_adi, QStringLiteral("Tesvira v3.0"));
    EXPECT_EQ(uyg.son_dosya_yolu, QString());

    const auto bilesenler = sirali_bilesenler(&root);
    // Must stop the test on a mismatch, as the lines below index into the list.
    ASSERT_EQ(bilesenler.size(), 9); // and the preview's own, tested with it
    auto* baslik = qobject_cast<QLabel*>(bilesenler[0]);
    ASSERT_NE(baslik, nullptr);
    EXPECT_EQ(baslik->text(), QStringLiteral("Grafik ve Tablo Paneli"));
    EXPECT_EQ(baslik->font().pointSize(), 16);
    EXPECT_TRUE(baslik->font().bold());
    EXPECT_EQ(qobject_cast<QComboBox*>(bilesenler[1]), uyg.tur_secici);

    const struct {
        const char* metin;
        const char* renk;
    } dugmeler[] = {
        {"📝 Verileri ve Görselleri Düzenle", "#099369"},
        {"📊 Görseli Oluştur", "#2e7d32"},
        {"📋 Word'e Kopyala", "#1565c0"},
        {"✏️ Çalışma Kâğıdı Hazırla", "#6a1b9a"},
    };
    for (int i = 0; i < 4; ++i) {
        auto* dugme = qobject_cast<QPushButton*>(bilesenler[2 + i]);
        ASSERT_NE(dugme, nullptr);
        EXPECT_EQ(dugme->text(), QString::fromUtf8(dugmeler[i].metin));
        EXPECT_EQ(dugme->font().pointSize(), 11);
        EXPECT_TRUE(dugme->font().bold());
        EXPECT_TRUE(dugme->styleSheet().contains(QString::fromLatin1(dugmeler[i].renk)));
        // Measured against the first button instead of a fixed number, so the check holds for
        // whatever width the buttons share.
        EXPECT_EQ(dugme->width(), bilesenler[2]->width());
    }
    EXPECT_EQ(bilesenler[4], uyg.btn_word);
    // A text colour from a style sheet also applies to a disabled button, so the dimmed look needs
    // a rule of its own.
    EXPECT_TRUE(uyg.btn_word->styleSheet().contains(QStringLiteral(":disabled { color: #eeeeee; }")));
    EXPECT_EQ(bilesenler[5], uyg.btn_calisma);
    EXPECT_TRUE(uyg.btn_calisma->isEnabled());

    auto* bos_kagit = qobject_cast<QCheckBox*>(bilesenler[6]);
    ASSERT_NE(bos_kagit, nullptr);
    EXPECT_EQ(bos_kagit, uyg.chk_bos_kagit);
    EXPECT_EQ(bos_kagit->text(), QStringLiteral("📄 Boş Çalışma Kâğıdı"));
    EXPECT_EQ(bos_kagit->accessibleName(), bos_kagit->text());
    EXPECT_EQ(bos_kagit->font().pointSize(), 10);
    EXPECT_EQ(bos_kagit->font().families(), bilesenler[2]->font().families());
    EXPECT_FALSE(bos_kagit->isChecked());

    // Centred, as far below the last button as the buttons are apart.
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    // Checked a second time because showing the window activates the layout, which could enlarge
    // it to fit its contents.
    EXPECT_EQ(root.size(), QSize(550, 720));
    // `olustur` holds the place of widget 4, the copy button, and `kopyala` that of widget 5, the
    // worksheet button. The gap between these two is the measure for the gap above the check box.
    const QRect olustur = bilesenler[4]->geometry();
    const QRect kopyala = bilesenler[5]->geometry();
    // QRect::bottom() is y + height - 1, so both sides are one pixel more than the real gap and
    // the extra cancels out. A button at y 100 with height 40 has bottom 139; a neighbour at y 150
    // gives 11 for a gap of 10.
    EXPECT_EQ(bos_kagit->y() - kopyala.bottom(), kopyala.y() - olustur.bottom());
    // Centres are whole pixels, so two widgets whose widths differ in parity can be centred alike
    // and still be one apart.
    EXPECT_LE(std::abs(bos_kagit->geometry().center().x() - kopyala.center().x()), 1);
    EXPECT_EQ(bos_kagit->size(), bos_kagit->sizeHint());
}

// Covers the three starts: nothing saved, a listed kind saved, and a kind saved that the list does
// not offer. The last must neither be lost nor be added to the list.
TEST(AnaPencere, SeciciYediTuruSunarVeKayitliTurleBaslar)
{
    const struct {
        const char* kayitli; // nullptr: nothing saved
        const char* gosterilen;
    } durumlar[] = {
        {nullptr, "Sütun Grafiği"},
        {"Nesne Grafiği", "Nesne Grafiği"},
        {"Pasta Grafiği", "Pasta Grafiği"},
    };
    for (const auto& d : durumlar) {
        GeciciCalismaKlasoru klasor;
        // Has to run before the window is built, since the saved kind is read at the start.
        if (d.kayitli)
            kayitli_tur(d.kayitli);
        KayitliEtkilesim kayit;
        QWidget root;
        GrafikUygulamasi uyg(&root, kayit.etkilesim());
        QStringList liste;
        for (int i = 0; i < uyg.tur_secici->count(); ++i)
            liste << uyg.tur_secici->itemText(i);
        EXPECT_EQ(liste, QStringList({"Sütun Grafiği", "Çetele Tablosu", "Sıklık Tablosu", "Şekil Grafiği",
                                      "Nesne Grafiği", "Çizgi Grafiği", "Daire Grafiği"}));
        EXPECT_FALSE(uyg.tur_secici->isEditable());
        EXPECT_EQ(uyg.grafik_turu.ad, QString::fromUtf8(d.gosterilen));
        // "Pasta Grafiği" is not among the items, so no index is selected and the current text is
        // empty; its name can then only appear as the placeholder.
        const QString gorunen =
            uyg.tur_secici->currentIndex() >= 0 ? uyg.tur_secici->currentText() : uyg.tur_secici->placeholderText();
        EXPECT_EQ(gorunen, QString::fromUtf8(d.gosterilen));
        EXPECT_FALSE(uyg.btn_word->isEnabled());
    }
}

TEST(AnaPencere, SecimDegisinceYalnizcaTurDegisir)
{
    GeciciCalismaKlasoru klasor;
    KayitliEtkilesim kayit;
    QWidget root;
    GrafikUygulamasi uyg(&root, kayit.etkilesim());
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    uyg.tur_secici->setFocus();
    // A real key press is needed: setting the index from code does not emit the activation signal
    // that the selector answers to. From the first item, the column chart, one step down lands on
    // the tally table.
    QTest::keyClick(uyg.tur_secici, Qt::Key_Down);
    EXPECT_EQ(uyg.grafik_turu.ad, tur_adi(GrafikTuru::cetele));
    EXPECT_TRUE(kayit.mesajlar.isEmpty());
    EXPECT_FALSE(uyg.btn_word->isEnabled());
}

TEST(AnaPencere, KopyalaDugmesiOnbellekDoluykenDeKapaliBaslarVeTiklamaIsYapmaz)
{
    GeciciCalismaKlasoru klasor;
    {
        // The row stands in for a picture from an earlier run. The block closes this connection
        // before the window opens the database. The button must depend on a picture made or
        // fetched in this run, not on rows in the cache.
        auto db = Veritabani::veritabani_ac();
        db.grafik_kaydi_ekle(QStringLiteral("eski"), QStringLiteral("Çıktılar/eski.png"));
    }
    KayitliEtkilesim kayit;
    QWidget root;
    GrafikUygulamasi uyg(&root, kayit.etkilesim());
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    EXPECT_FALSE(uyg.btn_word->isEnabled());
    QTest::mouseClick(uyg.btn_word, Qt::LeftButton);
    EXPECT_TRUE(kayit.mesajlar.isEmpty());
}

// The four presses build on each other: a first drawing, the same data from the cache, a new title
// that misses the cache, and a value that cannot be read.
TEST(AnaPencere, OlusturDugmesiCizerSonraOnbellektenGetirirHatadaSonResmiKorur)
{
    GeciciCalismaKlasoru klasor;
    KayitliEtkilesim kayit;
    QWidget root;
    GrafikUygulamasi uyg(&root, kayit.etkilesim());
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    auto* olustur = root.findChild<QPushButton*>(QStringLiteral("btn_olustur"));
    ASSERT_NE(olustur, nullptr);

    QTest::mouseClick(olustur, Qt::LeftButton);
    // Comparing the whole list also proves that one press brings up exactly one box.
    ASSERT_EQ(kayit.mesajlar, QStringList{QStringLiteral("Başarılı|Tesvira v3.0\nİşlem başarıyla tamamlandı!")});
    const QString ilk = uyg.son_dosya_yolu;
    EXPECT_TRUE(ilk.startsWith(QStringLiteral("Çıktılar/Sütun Grafiği_"))) << ilk.toStdString();
    EXPECT_TRUE(QFileInfo(ilk).isFile());
    EXPECT_TRUE(uyg.btn_word->isEnabled());

    QTest::mouseClick(olustur, Qt::LeftButton);
    EXPECT_EQ(kayit.mesajlar.last(), QStringLiteral("Hızlı Erişim|Grafik veritabanından anında getirildi!"));
    EXPECT_EQ(uyg.son_dosya_yolu, ilk);

    // Written straight into the window's data; the new title alone must be enough to make the
    // cached picture unfit.
    uyg.grafik_verileri[anahtar::baslik] = QStringLiteral("Sevilen Sebzeler");
    QTest::mouseClick(olustur, Qt::LeftButton);
    EXPECT_EQ(kayit.mesajlar.last(), QStringLiteral("Başarılı|Tesvira v3.0\nİşlem başarıyla tamamlandı!"));
    const QString ikinci = uyg.son_dosya_yolu;
    // The clock runs freely here, and names carry the time only to the second, so both drawings
    // may fall into the same second and must still get different names.
    EXPECT_NE(ikinci, ilk);
    EXPECT_TRUE(QFileInfo(ikinci).isFile());

    // Positions in the message count from 1, so "abc" is value 3.
    uyg.grafik_verileri[anahtar::degerler] = QStringLiteral("6, 8, abc, 10, 5, 9");
    QTest::mouseClick(olustur, Qt::LeftButton);
    EXPECT_TRUE(kayit.mesajlar.last().startsWith(QStringLiteral("Hata|Beklenmedik bir hata oluştu: 3. değer okunamadı")))
        << kayit.mesajlar.last().toStdString();
    EXPECT_TRUE(kayit.mesajlar.last().contains(QStringLiteral("'abc'")));
    // A failed drawing leaves the last good picture in place, and the copy button usable with it.
    EXPECT_EQ(uyg.son_dosya_yolu, ikinci);
    EXPECT_TRUE(uyg.btn_word->isEnabled());
    // Four presses, two files: neither the fetch from the cache nor the failure writes one.
    EXPECT_EQ(QDir(cikti_klasoru).entryList(QDir::Files).size(), 2);
}

// The pupil's page of a worksheet: unchecked at every start (it is not stored), after the copy
// button in the Tab order, and drawn under its own name and cache row beside the answer key.
TEST(AnaPencere, BosKagitSecenegiKendiResminiCizer)
{
    GeciciCalismaKlasoru klasor;
    {
        KayitliEtkilesim kayit;
        QWidget root;
        GrafikUygulamasi uyg(&root, kayit.etkilesim());
        // With the clock stopped, the answer key and the blank sheet are drawn at the same time of
        // day, so only the "_boş" suffix keeps their names apart.
        uyg.cizim_araclari.saat = [] { return QTime(14, 3, 22); };
        EXPECT_FALSE(uyg.chk_bos_kagit->isChecked());
        root.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
        auto* olustur = root.findChild<QPushButton*>(QStringLiteral("btn_olustur"));
        ASSERT_NE(olustur, nullptr);
        const QString basarili = QStringLiteral("Başarılı|Tesvira v3.0\nİşlem başarıyla tamamlandı!");

        QTest::mouseClick(uyg.chk_bos_kagit, Qt::LeftButton);
        ASSERT_TRUE(uyg.chk_bos_kagit->isChecked());
        QTest::mouseClick(olustur, Qt::LeftButton);
        EXPECT_EQ(kayit.mesajlar.last(), basarili);
        EXPECT_EQ(uyg.son_dosya_yolu, QStringLiteral("Çıktılar/Sütun Grafiği_14_03_22_boş.png"));
        EXPECT_TRUE(QFileInfo(uyg.son_dosya_yolu).isFile());
        ASSERT_TRUE(uyg.btn_word->isEnabled());

        // The window's own focus widget: without a window manager the X server may never make
        // the window active, and the Tab order does not depend on it.
        uyg.btn_calisma->setFocus();
        QTest::keyClick(uyg.btn_calisma, Qt::Key_Tab);
        EXPECT_EQ(root.focusWidget(), uyg.chk_bos_kagit);
        QTest::keyClick(uyg.chk_bos_kagit, Qt::Key_Space);
        EXPECT_FALSE(uyg.chk_bos_kagit->isChecked());

        QTest::mouseClick(olustur, Qt::LeftButton);
        EXPECT_EQ(kayit.mesajlar.last(), basarili);
        EXPECT_EQ(uyg.son_dosya_yolu, QStringLiteral("Çıktılar/Sütun Grafiği_14_03_22.png"));
        QTest::mouseClick(uyg.chk_bos_kagit, Qt::LeftButton);
        QTest::mouseClick(olustur, Qt::LeftButton);
        // The blank sheet comes from its own row although the answer key was drawn after it; a row
        // shared by both would bring back the wrong picture.
        EXPECT_EQ(kayit.mesajlar.last(), QStringLiteral("Hızlı Erişim|Grafik veritabanından anında getirildi!"));
        EXPECT_EQ(uyg.son_dosya_yolu, QStringLiteral("Çıktılar/Sütun Grafiği_14_03_22_boş.png"));
        EXPECT_EQ(uyg.conn.baglanti().execAndGet("SELECT count(*) FROM grafikler").getInt(), 2);
        EXPECT_TRUE(uyg.chk_bos_kagit->isChecked());
    }
    // The next start, in the same folder, begins with the answer key again.
    KayitliEtkilesim kayit;
    QWidget root;
    GrafikUygulamasi uyg(&root, kayit.etkilesim());
    EXPECT_FALSE(uyg.chk_bos_kagit->isChecked());
}

// Enter presses the focused button, as Space does; the selector tells a screen reader what it
// selects.
TEST(AnaPencere, EnterOdaktakiDugmeyeBasarSeciciAdiyla)
{
    GeciciCalismaKlasoru klasor;
    KayitliEtkilesim kayit;
    QWidget root;
    GrafikUygulamasi uyg(&root, kayit.etkilesim());
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    // Qt on Linux reads a selector's current text as its name, and its label as what names it.
    EXPECT_EQ(uyg.tur_secici->accessibleName(), QStringLiteral("Grafik türü"));
    QAccessibleInterface* secici = QAccessible::queryAccessibleInterface(uyg.tur_secici);
    ASSERT_TRUE(secici);
    const auto etiketler = secici->relations(QAccessible::Label);
    ASSERT_EQ(etiketler.size(), 1);
    EXPECT_EQ(etiketler[0].first->text(QAccessible::Name), QStringLiteral("Grafik türü"));

    auto* olustur = root.findChild<QPushButton*>(QStringLiteral("btn_olustur"));
    auto* duzenle = root.findChild<QPushButton*>(QStringLiteral("btn_duzenle"));
    ASSERT_TRUE(olustur && duzenle);
    // Return is the main key and Enter the one on the number pad; Qt reports them as different
    // keys, so both are tried.
    for (const Qt::Key tus : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(tus);
        kayit.mesajlar.clear();
        olustur->setFocus();
        QTest::keyClick(olustur, tus);
        ASSERT_EQ(kayit.mesajlar.size(), 1);
        // The first round draws and the later ones find the same data in the cache, so either
        // title is right.
        EXPECT_TRUE(kayit.mesajlar[0].startsWith(QStringLiteral("Başarılı|")) ||
                    kayit.mesajlar[0].startsWith(QStringLiteral("Hızlı Erişim|")))
            << kayit.mesajlar[0].toStdString();

        kayit.mesajlar.clear();
        // The press above has made or fetched a picture, without which this button would be
        // disabled and could take neither focus nor key.
        uyg.btn_word->setFocus();
        QTest::keyClick(uyg.btn_word, tus);
        // value(0) gives an empty text when no box came, so the check fails with a message instead
        // of reading past the end.
        EXPECT_EQ(kayit.mesajlar.value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("Tamam"))
            << kayit.mesajlar.value(0).toStdString();

        duzenle->setFocus();
        QTest::keyClick(duzenle, tus);
        // The lookup matches any dialog, but boxes are only recorded here, so the data-entry
        // window is the only one it can find.
        QPointer<VeriPenceresi> p = root.findChild<VeriPenceresi*>();
        ASSERT_TRUE(p);
        p->close();
        // Closing only schedules the deletion, and no event loop runs here to carry it out.
        // Without this call the old window would still be there in the next round and `p` would
        // not turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(p.isNull());
    }
}

// A screen reader reaches the main window behind the data-entry window and behind a box: its
// presses there do nothing, so there is never a second data-entry window or a render under a box.
TEST(AnaPencere, ModalPencereAcikkenArkadakiDugmelerIslemez)
{
    GeciciCalismaKlasoru klasor;
    KayitliEtkilesim kayit;
    QWidget root;
    GrafikUygulamasi uyg(&root, kayit.etkilesim());
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    auto* olustur = root.findChild<QPushButton*>(QStringLiteral("btn_olustur"));
    auto* duzenle = root.findChild<QPushButton*>(QStringLiteral("btn_duzenle"));
    ASSERT_TRUE(olustur && duzenle);
    // Presses through the accessibility interface, which reaches the button directly and so is not
    // stopped by the modal window in front, as a mouse click would be.
    const auto bas = [](QWidget* dugme) {
        QAccessibleInterface* arayuz = QAccessible::queryAccessibleInterface(dugme);
        // Leaves only the lambda when it fails; the test itself goes on.
        ASSERT_TRUE(arayuz && arayuz->actionInterface());
        arayuz->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(400); // the press clicks on a short timer
    };
    // A folder that does not exist yet lists as empty, so the count is 0 before the first drawing.
    const auto cikti_sayisi = [] { return QDir(cikti_klasoru).entryList(QDir::Files).size(); };

    // Behind the data-entry window.
    uyg.parametre_penceresi_ac();
    QPointer<VeriPenceresi> p = root.findChild<VeriPenceresi*>();
    ASSERT_TRUE(p);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
    bas(duzenle);
    bas(olustur);
    EXPECT_EQ(veri_pencereleri(&root), 1);
    EXPECT_TRUE(kayit.mesajlar.isEmpty());
    EXPECT_EQ(cikti_sayisi(), 0);
    p->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(p.isNull());

    // Behind the real "Başarılı" box of a render.
    uyg.etkilesim.bilgi = GrafikUygulamasi::varsayilan_etkilesim().bilgi;
    bool kutu_goruldu = false;
    QTimer bekleyici;
    QObject::connect(&bekleyici, &QTimer::timeout, [&] {
        auto* kutu = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer keeps firing until the box is up; the drawing before it may take any number of
        // ticks.
        if (!kutu || kutu_goruldu)
            return;
        kutu_goruldu = true;
        // Stopped before the presses, because each of them waits in an event loop in which the
        // timer would otherwise fire again.
        bekleyici.stop();
        bas(olustur);
        bas(duzenle);
        bas(uyg.btn_word);
        // The data is unchanged, so a press that got through would fetch from the cache: it would
        // bring up another box, not another file. The file count alone could not show it.
        EXPECT_EQ(QApplication::activeModalWidget(), kutu);
        EXPECT_EQ(veri_pencereleri(&root), 0);
        EXPECT_EQ(cikti_sayisi(), 1);
        // Closes the box, which lets the mouse click below return.
        QTest::keyClick(kutu, Qt::Key_Escape);
    });
    bekleyici.start(10);
    QTest::mouseClick(olustur, Qt::LeftButton);
    // The checks above live in the callback; had it never met the box, they would have been
    // skipped without a failure.
    EXPECT_TRUE(kutu_goruldu);
    EXPECT_EQ(cikti_sayisi(), 1);
    // Stays empty because the real box has taken the recorder's place.
    EXPECT_TRUE(kayit.mesajlar.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // With nothing in front, the same presses work.
    uyg.etkilesim = kayit.etkilesim();
    // The counterpart of the checks above: it shows that `bas` does reach the buttons, so the
    // earlier silence came from the windows in front.
    bas(duzenle);
    p = root.findChild<VeriPenceresi*>();
    ASSERT_TRUE(p);
    p->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bas(olustur);
    // The drawing behind the box has filled the cache, so this press fetches the picture, and its
    // box is the first one recorded.
    EXPECT_EQ(kayit.mesajlar, QStringList{QStringLiteral("Hızlı Erişim|Grafik veritabanından anında getirildi!")});
}
