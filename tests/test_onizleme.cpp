#include "ortak.h"

#include "ayarlar.h"
#include "grafik_turu.h"
#include "grafik_uygulamasi.h"
#include "okuma_siniri.h"
#include "onizleme.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// A picture in bands of colour from the top, so that where a pixel of the preview came from
// shows in its colour.
QImage bantli_resim(int genislik, const QList<std::pair<int, QColor>>& bantlar)
{
    int yukseklik = 0;
    for (const auto& b : bantlar)
        yukseklik += b.first;
    QImage resim(genislik, yukseklik, QImage::Format_RGB32);
    QPainter boya(&resim);
    int y = 0;
    for (const auto& [boy, renk] : bantlar) {
        boya.fillRect(0, y, genislik, boy, renk);
        y += boy;
    }
    return resim;
}

bool yakin(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8 && std::abs(a.blue() - b.blue()) < 8;
}

::testing::AssertionResult renk_yakin(const QImage& resim, QPoint yer, QColor beklenen)
{
    const QColor renk = resim.pixelColor(yer);
    if (yakin(renk, beklenen))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << yer.x() << ", " << yer.y() << ") is " << renk.name().toStdString()
                                         << ", expected " << beklenen.name().toStdString();
}

QImage onizleme_resmi(const GrafikUygulamasi& uyg)
{
    return uyg.onizleme->pixmap().toImage();
}

QByteArray oku_hepsi(const QString& yol)
{
    QFile dosya(yol);
    return dosya.open(QIODevice::ReadOnly) ? dosya.readAll() : QByteArray();
}

} // namespace

// Pictures within three times their width fit whole and are never scaled up; a taller one gives
// its top part at the area's width, read up to the rows it needs.
TEST(Onizleme, SigdirirUzunResminUstunuVerir)
{
    GeciciCalismaKlasoru klasor;
    const QColor kirmizi(220, 0, 0), yesil(0, 160, 0), mavi(0, 0, 200);

    ASSERT_TRUE(bantli_resim(400, {{100, kirmizi}, {100, mavi}}).save(QStringLiteral("genis.png")));
    Onizleme o = onizleme_oku(QStringLiteral("genis.png"), QSize(100, 100), 20);
    EXPECT_FALSE(o.devami_var);
    ASSERT_EQ(o.resim.size(), QSize(100, 50));
    EXPECT_TRUE(renk_yakin(o.resim, {50, 10}, kirmizi));
    EXPECT_TRUE(renk_yakin(o.resim, {50, 40}, mavi));

    ASSERT_TRUE(bantli_resim(20, {{10, yesil}}).save(QStringLiteral("kucuk.png")));
    EXPECT_EQ(onizleme_oku(QStringLiteral("kucuk.png"), QSize(100, 100), 20).resim.size(), QSize(20, 10));

    // Exactly three times as tall as wide is still shown whole.
    ASSERT_TRUE(bantli_resim(100, {{300, yesil}}).save(QStringLiteral("sinirda.png")));
    o = onizleme_oku(QStringLiteral("sinirda.png"), QSize(200, 150), 20);
    EXPECT_FALSE(o.devami_var);
    EXPECT_EQ(o.resim.size(), QSize(50, 150));

    // 200 px wide into 100: half size, 180 rows shown of 360 read, from a picture of 5000.
    ASSERT_TRUE(bantli_resim(200, {{100, kirmizi}, {200, yesil}, {60, mavi}, {4640, kirmizi}}).save(QStringLiteral("uzun.png")));
    o = onizleme_oku(QStringLiteral("uzun.png"), QSize(100, 200), 20);
    EXPECT_TRUE(o.devami_var);
    ASSERT_EQ(o.resim.size(), QSize(100, 180));
    EXPECT_TRUE(renk_yakin(o.resim, {50, 5}, kirmizi));
    EXPECT_TRUE(renk_yakin(o.resim, {50, 100}, yesil));
    EXPECT_TRUE(renk_yakin(o.resim, {50, 175}, mavi));

    // A tall picture narrower than the area keeps its own size.
    ASSERT_TRUE(bantli_resim(50, {{30, yesil}, {970, mavi}}).save(QStringLiteral("dar.png")));
    o = onizleme_oku(QStringLiteral("dar.png"), QSize(100, 200), 20);
    EXPECT_TRUE(o.devami_var);
    ASSERT_EQ(o.resim.size(), QSize(50, 180));
    EXPECT_TRUE(renk_yakin(o.resim, {25, 10}, yesil));
    EXPECT_TRUE(renk_yakin(o.resim, {25, 100}, mavi));

    EXPECT_TRUE(onizleme_oku(QStringLiteral("yok.png"), QSize(100, 100), 20).resim.isNull());
}

// The main window on the screen in a fresh working folder, every box it shows recorded.
struct GosterilenPencere {
    GeciciCalismaKlasoru klasor;
    KayitliEtkilesim kayit;
    QWidget root;
    GrafikUygulamasi uyg{&root, kayit.etkilesim()};

    GosterilenPencere()
    {
        root.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&root));
    }
    void ciz() { root.findChild<QPushButton*>(QStringLiteral("btn_olustur"))->click(); }
};

// Before the first picture: the grey words and no way to open anything; after it, the picture
// the window names, and the buttons after the check box in the Tab order.
TEST(Onizleme, IlkResimleDolarOnbellektenDeYenilenir)
{
    GosterilenPencere p;
    p.uyg.cizim_araclari.saat = [] { return QTime(9, 5, 0); };

    EXPECT_EQ(p.uyg.onizleme->text(), QStringLiteral("Çizilen görsel burada görünür."));
    EXPECT_TRUE(p.uyg.onizleme->styleSheet().contains(QStringLiteral("gray")));
    EXPECT_EQ(p.uyg.onizleme->accessibleName(), QStringLiteral("Son görselin önizlemesi"));
    EXPECT_GT(p.uyg.onizleme->y(), p.uyg.chk_bos_kagit->geometry().bottom());
    const QList<QPushButton*> dugmeler{p.uyg.btn_gorseli_ac, p.uyg.btn_klasoru_ac, p.uyg.btn_pdf, p.uyg.btn_yazdir};
    for (QPushButton* dugme : dugmeler) {
        EXPECT_FALSE(dugme->isEnabled());
        EXPECT_EQ(dugme->accessibleName(), dugme->text());
        EXPECT_EQ(dugme->font().pointSize(), 10);
        EXPECT_EQ(dugme->styleSheet(), p.uyg.btn_word->styleSheet());
        EXPECT_GT(dugme->y(), p.uyg.onizleme->geometry().bottom());
        EXPECT_LE(dugme->geometry().bottom(), p.root.height());
        EXPECT_EQ(dugme->y(), p.uyg.btn_gorseli_ac->y());
        EXPECT_GE(dugme->x(), 0);
        EXPECT_LE(dugme->geometry().right(), p.root.width());
    }
    EXPECT_EQ(p.uyg.btn_gorseli_ac->text(), QStringLiteral("🖼️ Görseli Aç"));
    EXPECT_EQ(p.uyg.btn_klasoru_ac->text(), QStringLiteral("📂 Klasörü Aç"));
    EXPECT_EQ(p.uyg.btn_pdf->text(), QStringLiteral("📄 PDF Olarak Kaydet"));
    EXPECT_EQ(p.uyg.btn_yazdir->text(), QStringLiteral("🖨️ Yazdır"));
    QTest::mouseClick(p.uyg.btn_gorseli_ac, Qt::LeftButton);
    QTest::mouseDClick(p.uyg.onizleme, Qt::LeftButton);
    EXPECT_TRUE(p.kayit.acilanlar.isEmpty());

    auto* olustur = p.root.findChild<QPushButton*>(QStringLiteral("btn_olustur"));
    QTest::mouseClick(olustur, Qt::LeftButton);
    ASSERT_TRUE(QFileInfo(p.uyg.son_dosya_yolu).isFile());
    for (QPushButton* dugme : dugmeler)
        EXPECT_TRUE(dugme->isEnabled());
    EXPECT_FALSE(p.uyg.devami_var->isVisible());
    const QImage cevap = onizleme_resmi(p.uyg);
    ASSERT_FALSE(cevap.isNull());
    // Fitted to the area on one side, proportions kept.
    const QImage asil(p.uyg.son_dosya_yolu);
    // In the screen's pixels, which the picture is read at.
    const QSize alan = p.uyg.onizleme->contentsRect().size() * p.uyg.onizleme->devicePixelRatioF();
    EXPECT_TRUE(cevap.width() == alan.width() || cevap.height() == alan.height()) << cevap.width() << "×" << cevap.height();
    EXPECT_LE(cevap.width(), alan.width());
    EXPECT_LE(cevap.height(), alan.height());
    EXPECT_NEAR(double(cevap.height()) / cevap.width(), double(asil.height()) / asil.width(), 0.01);
    EXPECT_TRUE(renk_yakin(cevap, {2, 2}, asil.pixelColor(4, 4)));

    // The pupil's page is another picture; the answer key comes back from the cache.
    QTest::mouseClick(p.uyg.chk_bos_kagit, Qt::LeftButton);
    QTest::mouseClick(olustur, Qt::LeftButton);
    const QImage bos = onizleme_resmi(p.uyg);
    EXPECT_NE(bos, cevap);
    QTest::mouseClick(p.uyg.chk_bos_kagit, Qt::LeftButton);
    QTest::mouseClick(olustur, Qt::LeftButton);
    ASSERT_EQ(p.kayit.mesajlar.last(), QStringLiteral("Hızlı Erişim|Grafik veritabanından anında getirildi!"));
    EXPECT_EQ(onizleme_resmi(p.uyg), cevap);

    p.uyg.chk_bos_kagit->setFocus();
    QWidget* onceki = p.uyg.chk_bos_kagit;
    for (QPushButton* dugme : dugmeler) {
        QTest::keyClick(onceki, Qt::Key_Tab);
        EXPECT_EQ(p.root.focusWidget(), dugme);
        onceki = dugme;
    }
}

// A table far taller than wide: its top part at the preview's width, and the words under it.
TEST(Onizleme, UzunTablonunUstKismiVeDevamiVar)
{
    GosterilenPencere p;
    p.uyg.grafik_turu = TurSecimi::oku(tur_adi(GrafikTuru::siklik));
    QStringList kategoriler, degerler;
    for (int i = 1; i <= 80; ++i) {
        kategoriler << QStringLiteral("K%1").arg(i);
        degerler << QString::number(i);
    }
    p.uyg.grafik_verileri[anahtar::kategoriler] = kategoriler.join(QStringLiteral(", "));
    p.uyg.grafik_verileri[anahtar::degerler] = degerler.join(QStringLiteral(", "));
    p.ciz();
    QImageReader okuyucu(p.uyg.son_dosya_yolu);
    const QSize boyut = okuyucu.size();
    ASSERT_GT(boyut.height(), 3 * boyut.width()) << p.kayit.mesajlar.join(QLatin1Char('\n')).toStdString();
    okuyucu.setClipRect(QRect(0, 0, boyut.width(), 10));
    const OkumaSiniri sinirsiz(0);
    const QImage asil = okuyucu.read();

    const QImage ust = onizleme_resmi(p.uyg);
    const QSize alan = p.uyg.onizleme->contentsRect().size() * p.uyg.onizleme->devicePixelRatioF();
    EXPECT_EQ(ust.width(), alan.width());
    EXPECT_GE(ust.height(), alan.height() - 1);
    EXPECT_TRUE(renk_yakin(ust, {ust.width() / 2, 1}, asil.pixelColor(asil.width() / 2, 3)));
    EXPECT_TRUE(p.uyg.devami_var->isVisible());
    EXPECT_EQ(p.uyg.devami_var->text(), QStringLiteral("(devamı var)"));
    EXPECT_GE(p.uyg.devami_var->y(), p.uyg.onizleme->geometry().bottom());
    EXPECT_LT(p.uyg.devami_var->geometry().bottom(), p.uyg.btn_gorseli_ac->y());
}

// The picture and the folder go to the desktop by their full paths, and every way the desktop
// can fail to open them gets the "Hata" box that names the file and says what to do.
TEST(Onizleme, AcmaDugmeleriMasaustuneSorarOlmazsaHataDer)
{
    GosterilenPencere p;
    p.ciz();
    const QString resim = QFileInfo(p.uyg.son_dosya_yolu).absoluteFilePath();
    const QString klasor_yolu = QFileInfo(QStringLiteral("Çıktılar")).absoluteFilePath();
    p.kayit.mesajlar.clear();

    QTest::mouseClick(p.uyg.btn_gorseli_ac, Qt::LeftButton);
    QTest::mouseClick(p.uyg.btn_klasoru_ac, Qt::LeftButton);
    QTest::mouseDClick(p.uyg.onizleme, Qt::LeftButton, {}, p.uyg.onizleme->rect().center());
    EXPECT_EQ(p.kayit.acilanlar, (QStringList{resim, klasor_yolu, resim}));
    EXPECT_TRUE(p.kayit.mesajlar.isEmpty());

    const struct {
        const char* ad;
        AcmaSonucu sonuc;
        int cikis_kodu;
        QString resimde, klasorde;
    } durumlar[] = {
        {"no opener on the desktop", AcmaSonucu::acici_yok, 0,
         QStringLiteral("'%1' açılamadı: masaüstünde onu açacak bir program bulunamadı. xdg-utils paketini kurun ya da "
                        "dosyayı dosya yöneticisinden açın.").arg(resim),
         QStringLiteral("'%1' klasörü açılamadı: masaüstünde onu açacak bir program bulunamadı. xdg-utils paketini kurun "
                        "ya da klasörü dosya yöneticisinden açın.").arg(klasor_yolu)},
        {"an opener that fails", AcmaSonucu::hata_verdi, 4,
         QStringLiteral("'%1' açılamadı: onu açmak için çalıştırılan xdg-open hata verdi (çıkış kodu 4). Dosyayı dosya "
                        "yöneticisinden açmayı deneyin; yine açılmazsa PNG resimleri için varsayılan programı değiştirin.")
             .arg(resim),
         QStringLiteral("'%1' klasörü açılamadı: onu açmak için çalıştırılan xdg-open hata verdi (çıkış kodu 4). Klasörü "
                        "dosya yöneticisinden açmayı deneyin; yine açılmazsa klasörler için varsayılan programı "
                        "değiştirin.").arg(klasor_yolu)},
        {"an opener that is killed", AcmaSonucu::yarida_kesildi, 0,
         QStringLiteral("'%1' açılamadı: onu açmak için çalıştırılan xdg-open yarıda kesildi. Yeniden deneyin ya da "
                        "dosyayı dosya yöneticisinden açın.").arg(resim),
         QStringLiteral("'%1' klasörü açılamadı: onu açmak için çalıştırılan xdg-open yarıda kesildi. Yeniden deneyin ya "
                        "da klasörü dosya yöneticisinden açın.").arg(klasor_yolu)},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        p.kayit.acma_sonucu = d.sonuc;
        p.kayit.cikis_kodu = d.cikis_kodu;
        p.kayit.hatalar.clear();
        QTest::mouseClick(p.uyg.btn_gorseli_ac, Qt::LeftButton);
        QTest::mouseClick(p.uyg.btn_klasoru_ac, Qt::LeftButton);
        EXPECT_EQ(p.kayit.hatalar, (QStringList{QStringLiteral("Hata|") + d.resimde, QStringLiteral("Hata|") + d.klasorde}));
    }
}

// A picture deleted after it was drawn: the desktop is not asked, the box says so and what to
// do, the preview says the file is gone, and the buttons stay as they were. The same for the
// folder; the next picture brings both back.
TEST(Onizleme, SilinenResimVeKlasorHataylaBildirilir)
{
    GeciciCalismaKlasoru klasor;
    KayitliEtkilesim kayit;
    Etkilesim etkilesim = kayit.etkilesim();
    // What the preview says while each box is up: a real box waits for a click.
    QStringList kutudayken;
    const QLabel* onizleme = nullptr;
    etkilesim.hata = [&, kaydet = etkilesim.hata](QWidget* ust, const QString& baslik, const QString& metin) {
        kutudayken << onizleme->text();
        kaydet(ust, baslik, metin);
    };
    QWidget root;
    GrafikUygulamasi uyg(&root, etkilesim);
    onizleme = uyg.onizleme;
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    auto* olustur = root.findChild<QPushButton*>(QStringLiteral("btn_olustur"));
    olustur->click();
    const QString resim = QFileInfo(uyg.son_dosya_yolu).absoluteFilePath();
    const QString ad = QFileInfo(resim).fileName();
    const QString klasor_yolu = QFileInfo(QStringLiteral("Çıktılar")).absoluteFilePath();
    const QList<QPushButton*> dugmeler{uyg.btn_word, uyg.btn_gorseli_ac, uyg.btn_klasoru_ac, uyg.btn_pdf, uyg.btn_yazdir};
    kayit.mesajlar.clear();

    ASSERT_TRUE(QFile::remove(resim));
    QTest::mouseClick(uyg.btn_gorseli_ac, Qt::LeftButton);
    const QString yok = QStringLiteral("Hata|'%1' bulunamadı: resim dosyası silinmiş ya da taşınmış. \"📊 Görseli Oluştur\" "
                                       "ile resmi yeniden çizin.")
                            .arg(resim);
    EXPECT_EQ(kayit.mesajlar, QStringList{yok});
    EXPECT_EQ(kutudayken, QStringList{QStringLiteral("Resim dosyası bulunamadı: %1").arg(ad)});
    EXPECT_EQ(uyg.onizleme->text(), QStringLiteral("Resim dosyası bulunamadı: %1").arg(ad));
    EXPECT_TRUE(uyg.onizleme->pixmap().isNull());
    QTest::mouseDClick(uyg.onizleme, Qt::LeftButton, {}, uyg.onizleme->rect().center());
    EXPECT_EQ(kayit.mesajlar, (QStringList{yok, yok}));
    EXPECT_TRUE(kayit.acilanlar.isEmpty());
    for (QPushButton* dugme : dugmeler)
        EXPECT_TRUE(dugme->isEnabled()) << dugme->objectName().toStdString();

    ASSERT_TRUE(QDir(klasor_yolu).removeRecursively());
    kayit.mesajlar.clear();
    QTest::mouseClick(uyg.btn_klasoru_ac, Qt::LeftButton);
    EXPECT_EQ(kayit.mesajlar, QStringList{QStringLiteral("Hata|'%1' klasörü bulunamadı: silinmiş ya da taşınmış. \"📊 "
                                                         "Görseli Oluştur\" ile yeni bir resim çizin; klasör yeniden "
                                                         "oluşturulur.")
                                              .arg(klasor_yolu)});
    EXPECT_TRUE(kayit.acilanlar.isEmpty());

    // The cache row names the file that is gone: the same data set is drawn anew.
    olustur->click();
    ASSERT_TRUE(QFileInfo(uyg.son_dosya_yolu).isFile());
    EXPECT_FALSE(onizleme_resmi(uyg).isNull());
    kayit.mesajlar.clear();
    QTest::mouseClick(uyg.btn_gorseli_ac, Qt::LeftButton);
    QTest::mouseClick(uyg.btn_klasoru_ac, Qt::LeftButton);
    EXPECT_TRUE(kayit.mesajlar.isEmpty());
    EXPECT_EQ(kayit.acilanlar.size(), 2);
}

// The preview reads the file again when its size changes: a file deleted meanwhile, or one that
// is no longer a picture, is told there with its name, never as if nothing had been drawn.
TEST(Onizleme, YenilenenOnizlemeKayipVeBozukDosyayiSoyler)
{
    GosterilenPencere p;
    p.ciz();
    const QString ad = QFileInfo(p.uyg.son_dosya_yolu).fileName();
    ASSERT_FALSE(onizleme_resmi(p.uyg).isNull());

    {
        QFile dosya(p.uyg.son_dosya_yolu);
        ASSERT_TRUE(dosya.open(QIODevice::WriteOnly | QIODevice::Truncate));
        dosya.write("artık bir resim değil");
    }
    p.root.resize(p.root.width() + 20, p.root.height() + 20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.uyg.onizleme->text().isEmpty(); }, 5000));
    EXPECT_EQ(p.uyg.onizleme->text(), QStringLiteral("Resim dosyası okunamadı: %1").arg(ad));

    ASSERT_TRUE(QFile::remove(p.uyg.son_dosya_yolu));
    p.root.resize(p.root.width() - 20, p.root.height() - 20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.uyg.onizleme->text().contains(QStringLiteral("bulunamadı")); }, 5000));
    EXPECT_EQ(p.uyg.onizleme->text(), QStringLiteral("Resim dosyası bulunamadı: %1").arg(ad));
    EXPECT_FALSE(p.uyg.devami_var->isVisible());
    EXPECT_TRUE(p.kayit.mesajlar.filter(QStringLiteral("Hata|")).isEmpty());
}

namespace {

// PATH for the length of a case, so that the desktop's opener is the case's own script.
class YolDegisimi {
public:
    explicit YolDegisimi(const QString& klasor)
        : m_onceki(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(klasor));
    }
    ~YolDegisimi() { qputenv("PATH", m_onceki); }
    YolDegisimi(const YolDegisimi&) = delete;
    YolDegisimi& operator=(const YolDegisimi&) = delete;

private:
    QByteArray m_onceki;
};

} // namespace

// The program's own opener on Linux: xdg-open from PATH, run as a process whose end the window
// hears of without waiting for it. Here xdg-open is a script that notes what it was given, takes
// a moment, and ends as its case says; the boxes are the test's, the opener the real one.
TEST(Onizleme, GercekAciciCikisDurumunuPencereyiBekletmedenBildirir)
{
    GeciciCalismaKlasoru klasor;
    KayitliEtkilesim kayit;
    Etkilesim etkilesim = kayit.etkilesim();
    etkilesim.ac = GrafikUygulamasi::varsayilan_etkilesim().ac;
    auto root = std::make_unique<QWidget>();
    auto uyg = std::make_unique<GrafikUygulamasi>(root.get(), etkilesim);
    root->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    root->findChild<QPushButton*>(QStringLiteral("btn_olustur"))->click();
    const QString resim = QFileInfo(uyg->son_dosya_yolu).absoluteFilePath();
    const QString klasor_yolu = QFileInfo(QStringLiteral("Çıktılar")).absoluteFilePath();
    kayit.mesajlar.clear();

    ASSERT_TRUE(QDir().mkpath(QStringLiteral("acici")));
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("bos")));
    const QString betik = klasor.yol(QStringLiteral("acici/xdg-open"));
    const QString verilenler = klasor.yol(QStringLiteral("verilenler.txt"));
    const QString son = klasor.yol(QStringLiteral("son"));
    {
        QFile dosya(betik);
        ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
        dosya.write(QStringLiteral("#!/bin/sh\n"
                                   "printf '%s\\n' \"$1\" >>'%1'\n"
                                   "/bin/sleep 0.3\n"
                                   "read son <'%2'\n"
                                   "[ \"$son\" = olum ] && kill -9 $$\n"
                                   "exit \"$son\"\n")
                        .arg(verilenler, son)
                        .toUtf8());
        ASSERT_TRUE(dosya.setPermissions(dosya.permissions() | QFileDevice::ExeOwner));
    }
    const auto acicilar = [&] { return root->findChildren<QProcess*>(); };

    const struct {
        const char* ad;
        const char* son; // what the script ends with
        QPushButton* dugme;
        QString verilen;
        QString hata; // the box, or none
    } durumlar[] = {
        {"the viewer opens", "0", uyg->btn_gorseli_ac, resim, {}},
        {"the folder opens", "0", uyg->btn_klasoru_ac, klasor_yolu, {}},
        {"the opener fails", "1", uyg->btn_gorseli_ac, resim,
         QStringLiteral("Hata|'%1' açılamadı: onu açmak için çalıştırılan xdg-open hata verdi (çıkış kodu 1). Dosyayı dosya "
                        "yöneticisinden açmayı deneyin; yine açılmazsa PNG resimleri için varsayılan programı değiştirin.")
             .arg(resim)},
        {"the opener fails on the folder", "3", uyg->btn_klasoru_ac, klasor_yolu,
         QStringLiteral("Hata|'%1' klasörü açılamadı: onu açmak için çalıştırılan xdg-open hata verdi (çıkış kodu 3).")
             .arg(klasor_yolu)},
        {"the opener is killed", "olum", uyg->btn_gorseli_ac, resim,
         QStringLiteral("Hata|'%1' açılamadı: onu açmak için çalıştırılan xdg-open yarıda kesildi.").arg(resim)},
    };
    {
        const YolDegisimi yol(klasor.yol(QStringLiteral("acici")));
        for (const auto& d : durumlar) {
            SCOPED_TRACE(d.ad);
            QFile::remove(verilenler);
            {
                QFile dosya(son);
                ASSERT_TRUE(dosya.open(QIODevice::WriteOnly | QIODevice::Truncate));
                dosya.write(QByteArray(d.son) + '\n');
            }
            kayit.mesajlar.clear();
            QTest::mouseClick(d.dugme, Qt::LeftButton);
            // The press has returned while the opener still runs.
            ASSERT_EQ(acicilar().size(), 1);
            EXPECT_NE(acicilar().front()->state(), QProcess::NotRunning);
            EXPECT_TRUE(kayit.mesajlar.isEmpty());
            // Ended, reported, and the process object gone with the event loop's next turn.
            ASSERT_TRUE(QTest::qWaitFor([&] { return acicilar().isEmpty(); }, 20000));
            EXPECT_EQ(QString::fromUtf8(oku_hepsi(verilenler)), d.verilen + QLatin1Char('\n'));
            if (d.hata.isEmpty()) {
                EXPECT_TRUE(kayit.mesajlar.isEmpty()) << kayit.mesajlar.join(QLatin1Char('\n')).toStdString();
            } else {
                ASSERT_EQ(kayit.mesajlar.size(), 1);
                EXPECT_TRUE(kayit.mesajlar.front().startsWith(d.hata)) << kayit.mesajlar.front().toStdString();
            }
        }
    }
    {
        SCOPED_TRACE("no xdg-open on PATH");
        const YolDegisimi yol(klasor.yol(QStringLiteral("bos")));
        kayit.mesajlar.clear();
        QTest::mouseClick(uyg->btn_gorseli_ac, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !kayit.mesajlar.isEmpty() && acicilar().isEmpty(); }, 20000));
        EXPECT_EQ(kayit.mesajlar,
                  QStringList{QStringLiteral("Hata|'%1' açılamadı: masaüstünde onu açacak bir program bulunamadı. xdg-utils "
                                             "paketini kurun ya da dosyayı dosya yöneticisinden açın.")
                                  .arg(resim)});
    }
    {
        SCOPED_TRACE("the window closed while the opener runs");
        const YolDegisimi yol(klasor.yol(QStringLiteral("acici")));
        {
            QFile dosya(son);
            ASSERT_TRUE(dosya.open(QIODevice::WriteOnly | QIODevice::Truncate));
            dosya.write("1\n");
        }
        kayit.mesajlar.clear();
        QTest::mouseClick(uyg->btn_gorseli_ac, Qt::LeftButton);
        ASSERT_EQ(acicilar().size(), 1);
        uyg.reset();
        root.reset();
        QTest::qWait(500);
        EXPECT_TRUE(kayit.mesajlar.isEmpty()) << kayit.mesajlar.join(QLatin1Char('\n')).toStdString();
    }
}
