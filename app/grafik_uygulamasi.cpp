#include "grafik_uygulamasi.h"

#include "baslangic.h"
#include "baski_secimi.h"
#include "calisma_penceresi.h"
#include "grafik_turu.h"
#include "hata.h"
#include "onizleme.h"
#include "pano.h"
#include "pdf_sayfalari.h"
#include "pencere_yardimcilari.h"
#include "veri_penceresi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

namespace {

const QString arka_plan = QStringLiteral("#f0f0f0");
constexpr int dugme_karakter = 30; // widths in average characters of the widget's font

QPushButton* komut_dugmesi(QWidget* ust, const QString& metin, const QString& renk, int punto = 11)
{
    auto* dugme = new QPushButton(metin, ust);
    dugme->setFont(segoe_ui(punto, true));
    dugme->setStyleSheet(renkli_dugme_stili(renk, 1, 6)
                         + QStringLiteral("QPushButton:disabled { color: #eeeeee; }"
                                          "QPushButton:pressed { border: 2px inset #555555; }"));
    if (punto == 11)
        dugme->setFixedWidth(karakter_genisligi(dugme->font(), dugme_karakter) + 12);
    // Enter presses the focused button as Space does; outside a dialog a button takes Enter
    // only when told so.
    dugme->setAutoDefault(true);
    return dugme;
}

// Adds `w` centred across the column, with `bosluk` px of space above and below it.
void ortaya_ekle(QVBoxLayout* duzen, QWidget* w, int bosluk)
{
    duzen->addSpacing(bosluk);
    duzen->addWidget(w, 0, Qt::AlignHCenter);
    duzen->addSpacing(bosluk);
}

// The boxes and the dialog are made on the heap and run under a guard: a window that is
// deleted while one of them waits deletes it with itself, and exec() then returns. One made on
// the stack would be freed a second time when its call returns.
int kutu_calistir(QDialog* kutu)
{
    QPointer<QDialog> bekci(kutu);
    const int sonuc = kutu->exec();
    delete bekci.data();
    return sonuc;
}

void mesaj_kutusu(QWidget* ust, QMessageBox::Icon simge, const QString& baslik, const QString& metin)
{
    kutu_calistir(new QMessageBox(simge, baslik, metin, QMessageBox::Ok, ust));
}

// Calls `islev` on the watched widget's double-click, and on its resize `boyut`.
class OlayIzleyici : public QObject {
public:
    OlayIzleyici(QObject* ust, std::function<void()> cift_tik, std::function<void()> boyut)
        : QObject(ust), m_cift_tik(std::move(cift_tik)), m_boyut(std::move(boyut))
    {
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (olay->type() == QEvent::MouseButtonDblClick)
            m_cift_tik();
        else if (olay->type() == QEvent::Resize)
            m_boyut();
        return QObject::eventFilter(nesne, olay);
    }

private:
    std::function<void()> m_cift_tik;
    std::function<void()> m_boyut;
};

const QString onizleme_bos_metni = QStringLiteral("Çizilen görsel burada görünür.");

#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
// The desktop's opener as a process of its own, whose exit status tells whether the file opened
// (QDesktopServices starts it detached and knows only that it started). Its end comes from the
// event loop and is never waited for, since xdg-open may run as long as the viewer it starts.
class Acici : public QProcess {
public:
    using QProcess::QProcess;
    // A window closed while the opener runs deletes it with itself. The end of an opener killed
    // then must reach no one; a viewer the opener started stays open.
    ~Acici() override
    {
        disconnect();
        if (state() != QProcess::NotRunning) {
            kill();
            waitForFinished(1000);
        }
    }
};

void xdg_open_ile_ac(QWidget* ust, const QUrl& adres, const std::function<void(AcmaSonucu, int)>& bitti)
{
    auto* acici = new Acici(ust);
    // What the opener says goes where the program's own messages go, with no pipe to fill.
    acici->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(acici, &QProcess::errorOccurred, acici, [acici, bitti](QProcess::ProcessError hata) {
        // A crash is told by finished() as well.
        if (hata != QProcess::FailedToStart)
            return;
        bitti(AcmaSonucu::acici_yok, 0);
        acici->deleteLater();
    });
    QObject::connect(acici, &QProcess::finished, acici, [acici, bitti](int kod, QProcess::ExitStatus durum) {
        if (durum == QProcess::CrashExit)
            bitti(AcmaSonucu::yarida_kesildi, 0);
        else
            bitti(kod == 0 ? AcmaSonucu::acildi : AcmaSonucu::hata_verdi, kod);
        acici->deleteLater();
    });
    acici->start(QStringLiteral("xdg-open"), {adres.isLocalFile() ? adres.toLocalFile() : adres.toString()});
}
#endif

} // namespace

Etkilesim GrafikUygulamasi::varsayilan_etkilesim()
{
    Etkilesim e;
    e.bilgi = [](QWidget* ust, const QString& baslik, const QString& metin) {
        mesaj_kutusu(ust, QMessageBox::Information, baslik, metin);
    };
    e.hata = [](QWidget* ust, const QString& baslik, const QString& metin) {
        mesaj_kutusu(ust, QMessageBox::Critical, baslik, metin);
    };
    e.soru = [](QWidget* ust, const QString& baslik, const QString& metin) {
        auto* kutu = new QMessageBox(QMessageBox::Question, baslik, metin, QMessageBox::NoButton, ust);
        QPointer<QPushButton> evet = kutu->addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
        QPushButton* hayir = kutu->addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
        // Enter and Escape keep what was typed; only a deliberate "Evet" throws it away.
        kutu->setDefaultButton(hayir);
        kutu->setEscapeButton(hayir);
        QPointer<QMessageBox> bekci(kutu);
        kutu->exec();
        const bool sonuc = bekci && evet && kutu->clickedButton() == evet.data();
        delete bekci.data();
        return sonuc;
    };
    const auto dosya_sor = [](QWidget* ust, const QString& turler) {
        auto* dialog = new QFileDialog(ust, QString(), QString(), turler);
        dialog->setFileMode(QFileDialog::ExistingFile);
        QPointer<QFileDialog> bekci(dialog);
        const bool secildi = dialog->exec() == QDialog::Accepted && bekci;
        const QString yol = secildi ? dialog->selectedFiles().value(0) : QString();
        delete bekci.data();
        return yol;
    };
    e.resim_sec = [dosya_sor](QWidget* ust) { return dosya_sor(ust, QStringLiteral("Resim (*.png *.jpg *.jpeg)")); };
    // Every file too, so that a spreadsheet's own file can be chosen and told what to do with.
    e.tablo_sec = [dosya_sor](QWidget* ust) {
        return dosya_sor(ust, QStringLiteral("Tablo (*.csv *.tsv *.txt);;Tüm dosyalar (*)"));
    };
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    e.ac = [](QWidget*, const QUrl& adres, const std::function<void(AcmaSonucu, int)>& bitti) {
        bitti(QDesktopServices::openUrl(adres) ? AcmaSonucu::acildi : AcmaSonucu::acici_yok, 0);
    };
#else
    e.ac = xdg_open_ile_ac;
#endif
    e.yazdirma_sor = [](QWidget* ust, QPrinter& yazici, int sayfa_sayisi) {
        auto* pencere = new QPrintDialog(&yazici, ust);
        // The pages a range may name; "current page" means nothing for a picture.
        pencere->setMinMax(1, sayfa_sayisi);
        pencere->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        return kutu_calistir(pencere) == QDialog::Accepted;
    };
    return e;
}

GrafikUygulamasi::GrafikUygulamasi(QWidget* root_, Etkilesim etkilesim_)
    : root(root_)
    , proje_adi(proje_adi_metni)
    , grafik_verileri(varsayilan_veriler())
    , conn(Veritabani::veritabani_ac())
    , etkilesim(std::move(etkilesim_))
{
    root->setWindowTitle(QStringLiteral("Norvela v3.0 - ") + QString::fromLatin1(yayinci_adresi));
    root->resize(550, 720);
    root->setStyleSheet(QStringLiteral("QWidget#ana_pencere { background-color: %1; }").arg(arka_plan));
    root->setObjectName(QStringLiteral("ana_pencere"));
    root->setAutoFillBackground(true);
    QPalette palet = root->palette();
    palet.setColor(QPalette::Window, QColor(arka_plan));
    root->setPalette(palet);
    son_dosya_yolu.clear();
    varsayilan_tur = conn.ayarlari_yukle(grafik_verileri);
    grafik_turu = varsayilan_tur;
    arayuz_kur();
}

void GrafikUygulamasi::arayuz_kur()
{
    auto* duzen = new QVBoxLayout(root);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    // The widgets are made top to bottom, which is also their Tab order.
    baslik_kur(duzen);
    tur_secicisi_kur(duzen);
    komut_dugmelerini_kur(duzen);
    bos_kagit_kutusunu_kur(duzen);
    onizlemeyi_kur(duzen);
    alt_dugmeleri_kur(duzen);
    sinyalleri_bagla();
}

void GrafikUygulamasi::baslik_kur(QVBoxLayout* duzen)
{
    auto* baslik = new QLabel(QStringLiteral("Grafik ve Tablo Paneli"), root);
    baslik->setObjectName(QStringLiteral("baslik_etiketi"));
    baslik->setFont(segoe_ui(16, true));
    baslik->setAlignment(Qt::AlignCenter);
    // 20 px of the label's own background above and below its text.
    baslik->setStyleSheet(QStringLiteral("color: %1; background-color: %2; padding: 20px 0px;").arg(ana_renk, arka_plan));
    duzen->addWidget(baslik, 0, Qt::AlignHCenter);
}

void GrafikUygulamasi::tur_secicisi_kur(QVBoxLayout* duzen)
{
    tur_secici = new QComboBox(root);
    tur_secici->setObjectName(QStringLiteral("tur_secici"));
    for (const GrafikTuru tur : grafik_turleri)
        tur_secici->addItem(tur_adi(tur));
    // A screen reader names the selector "Grafik türü". Qt gives this name where the platform
    // takes it from the widget; on Linux it gives a selector's current text as its name and
    // names it by the label whose buddy it is, so a label says it too, never shown.
    const QString secici_adi = QStringLiteral("Grafik türü");
    tur_secici->setAccessibleName(secici_adi);
    auto* secici_etiketi = new QLabel(secici_adi, root);
    secici_etiketi->setBuddy(tur_secici);
    secici_etiketi->hide();
    tur_secici->setMinimumContentsLength(dugme_karakter);
    tur_secici->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The stored kind is shown as it stands, even when it names none of the kinds.
    if (varsayilan_tur.tur) {
        tur_secici->setCurrentIndex(int(*varsayilan_tur.tur));
    } else {
        tur_secici->setPlaceholderText(varsayilan_tur.ad);
        tur_secici->setCurrentIndex(-1);
        QPalette palet = tur_secici->palette();
        palet.setColor(QPalette::PlaceholderText, palet.color(QPalette::ButtonText));
        tur_secici->setPalette(palet);
    }
    ortaya_ekle(duzen, tur_secici, 10);
}

void GrafikUygulamasi::komut_dugmelerini_kur(QVBoxLayout* duzen)
{
    btn_duzenle = komut_dugmesi(root, QStringLiteral("📝 Verileri ve Görselleri Düzenle"), ana_renk);
    btn_duzenle->setObjectName(QStringLiteral("btn_duzenle"));
    ortaya_ekle(duzen, btn_duzenle, 15);

    btn_olustur = komut_dugmesi(root, QStringLiteral("📊 Görseli Oluştur"), QStringLiteral("#2e7d32"));
    btn_olustur->setObjectName(QStringLiteral("btn_olustur"));
    ortaya_ekle(duzen, btn_olustur, 10);

    btn_word = komut_dugmesi(root, QStringLiteral("📋 Word'e Kopyala"), QStringLiteral("#1565c0"));
    btn_word->setObjectName(QStringLiteral("btn_word"));
    btn_word->setEnabled(false);
    ortaya_ekle(duzen, btn_word, 10);

    btn_calisma = komut_dugmesi(root, QStringLiteral("✏️ Çalışma Kâğıdı Hazırla"), QStringLiteral("#6a1b9a"));
    btn_calisma->setObjectName(QStringLiteral("btn_calisma"));
    ortaya_ekle(duzen, btn_calisma, 10);
}

void GrafikUygulamasi::bos_kagit_kutusunu_kur(QVBoxLayout* duzen)
{
    // As far below the last button as the buttons are apart; made after it, so it follows it in
    // the Tab order.
    const QString bos_kagit_metni = QStringLiteral("📄 Boş Çalışma Kâğıdı");
    chk_bos_kagit = new QCheckBox(bos_kagit_metni, root);
    chk_bos_kagit->setObjectName(QStringLiteral("chk_bos_kagit"));
    chk_bos_kagit->setFont(segoe_ui(10, false));
    chk_bos_kagit->setAccessibleName(bos_kagit_metni);
    duzen->addSpacing(10);
    duzen->addWidget(chk_bos_kagit, 0, Qt::AlignHCenter);
}

void GrafikUygulamasi::onizlemeyi_kur(QVBoxLayout* duzen)
{
    // The preview takes all the height the widgets above leave; its picture never sets its size,
    // so that a new picture cannot make the window grow.
    onizleme = new QLabel(onizleme_bos_metni, root);
    onizleme->setObjectName(QStringLiteral("onizleme"));
    onizleme->setAccessibleName(QStringLiteral("Son görselin önizlemesi"));
    onizleme->setFont(segoe_ui(10, false));
    onizleme->setAlignment(Qt::AlignCenter);
    onizleme->setStyleSheet(QStringLiteral("color: gray;"));
    onizleme->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    onizleme->setMinimumHeight(120);
    duzen->addSpacing(10);
    duzen->addWidget(onizleme, 1);

    devami_var = new QLabel(QStringLiteral("(devamı var)"), root);
    devami_var->setObjectName(QStringLiteral("devami_var"));
    devami_var->setFont(segoe_ui(10, false));
    devami_var->setAlignment(Qt::AlignCenter);
    devami_var->setStyleSheet(QStringLiteral("color: gray;"));
    // Kept in the layout while hidden, so that the preview's area does not change with it.
    QSizePolicy yer = devami_var->sizePolicy();
    yer.setRetainSizeWhenHidden(true);
    devami_var->setSizePolicy(yer);
    devami_var->hide();
    duzen->addWidget(devami_var);
}

void GrafikUygulamasi::alt_dugmeleri_kur(QVBoxLayout* duzen)
{
    // One row, centred, under the preview.
    auto* dugme_sirasi = new QHBoxLayout;
    dugme_sirasi->setSpacing(8);
    dugme_sirasi->addStretch(1);
    const auto ac_dugmesi = [&](const QString& metin, const char* ad) {
        QPushButton* dugme = komut_dugmesi(root, metin, QStringLiteral("#1565c0"), 10);
        dugme->setObjectName(QString::fromLatin1(ad));
        dugme->setAccessibleName(metin);
        dugme->setEnabled(false);
        dugme_sirasi->addWidget(dugme);
        return dugme;
    };
    btn_gorseli_ac = ac_dugmesi(QStringLiteral("🖼️ Görseli Aç"), "btn_gorseli_ac");
    btn_klasoru_ac = ac_dugmesi(QStringLiteral("📂 Klasörü Aç"), "btn_klasoru_ac");
    btn_pdf = ac_dugmesi(QStringLiteral("📄 PDF Olarak Kaydet"), "btn_pdf");
    btn_yazdir = ac_dugmesi(QStringLiteral("🖨️ Yazdır"), "btn_yazdir");
    dugme_sirasi->addStretch(1);
    duzen->addSpacing(8);
    duzen->addLayout(dugme_sirasi);
    duzen->addSpacing(10);
}

void GrafikUygulamasi::sinyalleri_bagla()
{
    QObject::connect(tur_secici, &QComboBox::textActivated, root, [this](const QString& t) {
        // Behind the data-entry window the kind must stay the one that window was opened for.
        if (modal_pencere_arkasinda(root)) {
            tur_secici->setCurrentIndex(grafik_turu.tur ? int(*grafik_turu.tur) : -1);
            return;
        }
        grafik_turu = TurSecimi::oku(t);
    });
    const auto bagla = [this](QPushButton* dugme, void (GrafikUygulamasi::*komut)()) {
        QObject::connect(dugme, &QPushButton::clicked, root, [this, komut] { (this->*komut)(); });
    };
    bagla(btn_duzenle, &GrafikUygulamasi::parametre_penceresi_ac);
    bagla(btn_olustur, &GrafikUygulamasi::grafik_ciz);
    bagla(btn_word, &GrafikUygulamasi::panoya_kopyala);
    bagla(btn_calisma, &GrafikUygulamasi::calisma_penceresi_ac);
    bagla(btn_gorseli_ac, &GrafikUygulamasi::gorseli_ac);
    bagla(btn_klasoru_ac, &GrafikUygulamasi::klasoru_ac);
    bagla(btn_pdf, &GrafikUygulamasi::pdf_olarak_kaydet);
    bagla(btn_yazdir, &GrafikUygulamasi::yazdir);
    onizleme->installEventFilter(new OlayIzleyici(
        onizleme, [this] { gorseli_ac(); }, [this] { onizlemeyi_yenile(); }));
}

void GrafikUygulamasi::onizlemeyi_yenile()
{
    if (son_dosya_yolu.isEmpty())
        return;
    // Read at the screen's own pixels, so that a high-density screen shows it sharp.
    const qreal oran = onizleme->devicePixelRatioF();
    const Onizleme sonuc = onizleme_oku(son_dosya_yolu, onizleme->contentsRect().size() * oran, 0);
    devami_var->setVisible(sonuc.devami_var && !sonuc.resim.isNull());
    if (sonuc.resim.isNull()) {
        const QString ad = QFileInfo(son_dosya_yolu).fileName();
        onizleme->setText(QFileInfo::exists(son_dosya_yolu) ? QStringLiteral("Resim dosyası okunamadı: %1").arg(ad)
                                                            : QStringLiteral("Resim dosyası bulunamadı: %1").arg(ad));
        return;
    }
    QPixmap resim = QPixmap::fromImage(sonuc.resim);
    resim.setDevicePixelRatio(oran);
    onizleme->setPixmap(resim);
}

void GrafikUygulamasi::acmayi_dene(const QString& yol, bool klasor)
{
    if (modal_pencere_arkasinda(root) || son_dosya_yolu.isEmpty())
        return;
    const QString tam_yol = QFileInfo(yol).absoluteFilePath();
    const QString ad = QDir::toNativeSeparators(tam_yol);
    // A file the desktop is handed that is no longer there would fail out of sight, in the
    // opener or the viewer. The preview says so too, already while the box is up.
    if (!QFileInfo::exists(tam_yol)) {
        if (!klasor)
            onizlemeyi_yenile();
        hata_goster(etkilesim.hata, root,
                    klasor ? QStringLiteral("'%1' klasörü bulunamadı: silinmiş ya da taşınmış. \"📊 Görseli Oluştur\" ile "
                                            "yeni bir resim çizin; klasör yeniden oluşturulur.")
                                 .arg(ad)
                           : QStringLiteral("'%1' bulunamadı: resim dosyası silinmiş ya da taşınmış. \"📊 Görseli Oluştur\" "
                                            "ile resmi yeniden çizin.")
                                 .arg(ad));
        return;
    }
    // The answer may come after this window is gone: it takes copies, never this object.
    const auto bitti = [hata = etkilesim.hata, ust = QPointer<QWidget>(root), ad, klasor](AcmaSonucu sonuc,
                                                                                          int cikis_kodu) {
        const QString ne = klasor ? QStringLiteral("'%1' klasörü").arg(ad) : QStringLiteral("'%1'").arg(ad);
        const QString elle = klasor ? QStringLiteral("klasörü") : QStringLiteral("dosyayı");
        QString metin;
        switch (sonuc) {
        case AcmaSonucu::acildi:
            return;
        case AcmaSonucu::acici_yok:
            metin = QStringLiteral("%1 açılamadı: masaüstünde onu açacak bir program bulunamadı. xdg-utils paketini kurun ya da "
                                   "%2 dosya yöneticisinden açın.")
                        .arg(ne, elle);
            break;
        case AcmaSonucu::hata_verdi:
            metin = QStringLiteral("%1 açılamadı: onu açmak için çalıştırılan xdg-open hata verdi (çıkış kodu %2). %3 dosya "
                                   "yöneticisinden açmayı deneyin; yine açılmazsa %4 için varsayılan programı değiştirin.")
                        .arg(ne)
                        .arg(cikis_kodu)
                        .arg(klasor ? QStringLiteral("Klasörü") : QStringLiteral("Dosyayı"),
                             klasor ? QStringLiteral("klasörler") : QStringLiteral("PNG resimleri"));
            break;
        case AcmaSonucu::yarida_kesildi:
            metin = QStringLiteral("%1 açılamadı: onu açmak için çalıştırılan xdg-open yarıda kesildi. Yeniden deneyin ya da "
                                   "%2 dosya yöneticisinden açın.")
                        .arg(ne, elle);
            break;
        }
        hata_goster(hata, ust, metin);
    };
    if (!etkilesim.ac) {
        bitti(AcmaSonucu::acici_yok, 0);
        return;
    }
    etkilesim.ac(root, QUrl::fromLocalFile(tam_yol), bitti);
}

void GrafikUygulamasi::gorseli_ac()
{
    acmayi_dene(son_dosya_yolu, false);
}

void GrafikUygulamasi::klasoru_ac()
{
    acmayi_dene(cikti_klasoru, true);
}

Cizim GrafikUygulamasi::yeniden_tarif_et(const QString& on) const
{
    try {
        return resmi_yeniden_tarif_et(*son_tarif, son_dosya_yolu);
    } catch (const Hata& e) {
        throw e.onune_ekle(on);
    }
}

void GrafikUygulamasi::pdf_olarak_kaydet()
{
    if (modal_pencere_arkasinda(root) || !son_tarif)
        return;
    try {
        const QString yol = pdf_kaydet(yeniden_tarif_et(QStringLiteral("PDF yazılamadı: ")), son_dosya_yolu,
                                       son_tarif->sayfa == Sayfa::bos_kagit);
        etkilesim.bilgi(root, QStringLiteral("Başarılı"),
                        QStringLiteral("PDF kaydedildi: %1").arg(QDir::toNativeSeparators(yol)));
    } catch (const std::exception&) {
        hata_goster(etkilesim.hata, root, yakalanan_hata_metni());
    }
}

void GrafikUygulamasi::yazdir()
{
    if (modal_pencere_arkasinda(root) || !son_tarif)
        return;
    try {
        // Described before the dialog, so that a picture that cannot be described again says so
        // before any choice is made.
        const Cizim cizim = yeniden_tarif_et(QStringLiteral("Yazdırılamadı: "));
        const bool bos_kagit = son_tarif->sayfa == Sayfa::bos_kagit;
        QPrinter yazici(QPrinter::HighResolution);
        yazici.setDocName(QFileInfo(son_dosya_yolu).completeBaseName());
        yazici.setPageLayout(a4_duzeni(cizim));
        if (!etkilesim.yazdirma_sor || !etkilesim.yazdirma_sor(root, yazici, sayfa_sayisi(cizim, yazici, bos_kagit)))
            return;
        const BaskiSecimi secim = baski_secimi(yazici);
        sayfalari_yazdir(cizim, yazici, bos_kagit, secim);
    } catch (const std::exception&) {
        hata_goster(etkilesim.hata, root, yakalanan_hata_metni());
    }
}

void GrafikUygulamasi::parametre_penceresi_ac()
{
    // Behind an open box or data-entry window, a press that still reaches the button (a screen
    // reader's) does nothing: there is never a second data-entry window.
    if (modal_pencere_arkasinda(root))
        return;
    auto* pencere = new VeriPenceresi(root, grafik_turu, grafik_verileri, conn, etkilesim);
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    // The pictures just chosen are opened when the window closes with its save, rather than by
    // the first press.
    QObject::connect(pencere, &QDialog::accepted, pencere, [this] { resimleri_hazirla(grafik_verileri, cizim_araclari); });
    // show(), not open(): open() would make the window modal to the main window only, and
    // like open() it returns at once while the window lives on in its own callbacks.
    pencere->setWindowModality(Qt::ApplicationModal);
    pencere->show();
}

void GrafikUygulamasi::grafik_ciz()
{
    if (modal_pencere_arkasinda(root))
        return;
    try {
        const Sayfa sayfa = chk_bos_kagit->isChecked() ? Sayfa::bos_kagit : Sayfa::cevap_anahtari;
        const CizimSonucu sonuc = grafik_olustur(grafik_turu, grafik_verileri, conn, cizim_araclari, sayfa);
        son_dosya_yolu = sonuc.dosya_yolu;
        son_tarif = sonuc.tarif;
        for (QPushButton* dugme : {btn_word, btn_gorseli_ac, btn_klasoru_ac, btn_pdf, btn_yazdir})
            dugme->setEnabled(true);
        onizlemeyi_yenile();
        if (sonuc.onbellekten)
            etkilesim.bilgi(root, QStringLiteral("Hızlı Erişim"), QStringLiteral("Grafik veritabanından anında getirildi!"));
        else
            etkilesim.bilgi(root, QStringLiteral("Başarılı"), proje_adi + QStringLiteral("\nİşlem başarıyla tamamlandı!"));
    } catch (const std::exception&) {
        hata_goster(etkilesim.hata, root, QStringLiteral("Beklenmedik bir hata oluştu: ") + yakalanan_hata_metni());
    }
}

void GrafikUygulamasi::panoya_kopyala()
{
    if (modal_pencere_arkasinda(root))
        return;
    try {
        panoya_koy(son_dosya_yolu);
        etkilesim.bilgi(root, QStringLiteral("Tamam"), QStringLiteral("Kopyalandı!"));
    } catch (const std::exception&) {
        // Whatever the copy throws ends here, in the box: nothing may leave a Qt slot.
        hata_goster(etkilesim.hata, root, yakalanan_hata_metni());
    }
}

void GrafikUygulamasi::calisma_penceresi_ac()
{
    if (modal_pencere_arkasinda(root))
        return;
    try {
        auto* pencere = new CalismaPenceresi(root, bilinen_tur(grafik_turu), grafik_verileri, conn, etkilesim, cizim_araclari);
        pencere->setAttribute(Qt::WA_DeleteOnClose);
        pencere->setWindowModality(Qt::ApplicationModal);
        pencere->show();
    } catch (const std::exception&) {
        hata_goster(etkilesim.hata, root, yakalanan_hata_metni());
    }
}
