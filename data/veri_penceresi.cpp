#include "veri_penceresi.h"

#include "hata.h"
#include "metin.h"
#include "pencere_yardimcilari.h"
#include "veritabani.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int pencere_genisligi = 850; // px
constexpr int pencere_yuksekligi = 650; // px
constexpr int en_az_satir = 6; // rows shown even when fewer categories are stored

// Entry widths, in average characters of the field's own font.
constexpr int baslik_karakter = 40;
constexpr int eksen_karakter = 20;
constexpr int ortak_resim_karakter = 60;
constexpr int kategori_karakter = 15;
constexpr int deger_karakter = 8;
constexpr int satir_resim_karakter = 20;
constexpr int oran_karakter = 10;
constexpr int grup_adi_karakter = 12;
constexpr int sutun_araligi = 5; // px between the fields of a row, and between the groups' heads

const QString eksen_rengi = QStringLiteral("#1565c0");
const QString uyari_rengi = QStringLiteral("red");

// Sizes a field as a width in characters: that many average characters of its own font, plus
// its frame and the text margins that a line edit keeps on both sides.
void karakter_genisligi_ata(QLineEdit* alan, int karakter)
{
    constexpr int metin_kenari = 2; // px, QLineEdit's inner margin on each side
    const int cerceve = alan->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, alan);
    alan->setFixedWidth(karakter_genisligi(alan->font(), karakter) + 2 * (cerceve + metin_kenari));
}

QLineEdit* alani_hazirla(QLineEdit* alan, int karakter)
{
    alan->setCursorPosition(0);
    karakter_genisligi_ata(alan, karakter);
    return alan;
}

QLineEdit* giris_alani(QWidget* ust, const QString& metin, int karakter)
{
    return alani_hazirla(new QLineEdit(metin, ust), karakter);
}

// An action of QLineEdit's standard menu: by its object name, which Qt gives them from 6.5 on, or
// else by QLineEdit's own (translated) word for it, which starts its text.
QAction* menu_eylemi(const QMenu* menu, const char* ad, const char* sozcuk)
{
    for (QAction* eylem : menu->actions())
        if (eylem->objectName() == QLatin1String(ad) || eylem->text().section(u'\t', 0, 0) == QLineEdit::tr(sozcuk))
            return eylem;
    return nullptr;
}

// A row's field. Whichever way a text is pasted into it (the paste keys, the context menu, the
// middle button's selection), a block of cells goes to the window, which spreads it over the
// rows; once the field's own edits are undone, its undo takes that whole paste back.
class HucreAlani : public QLineEdit {
public:
    HucreAlani(const QString& metin, QWidget* ust, VeriPenceresi& pencere)
        : QLineEdit(metin, ust)
        , m_pencere(pencere)
    {
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if ((e->matches(QKeySequence::Paste) && blok_olarak_yapistir(QClipboard::Clipboard))
            || (e->matches(QKeySequence::Undo) && !isUndoAvailable() && m_pencere.yapistirmayi_geri_al(this))) {
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }

    // The same button and the same condition with which QLineEdit pastes the selection.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()
            && blok_olarak_yapistir(QClipboard::Selection)) {
            e->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(e);
    }

    // The standard menu, whose paste and undo call QLineEdit's own slots, with those two
    // pointed here instead.
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        QMenu* menu = createStandardContextMenu();
        if (QAction* yapistir = menu_eylemi(menu, "edit-paste", "&Paste")) {
            QObject::disconnect(yapistir, &QAction::triggered, this, nullptr);
            connect(yapistir, &QAction::triggered, this, [this] {
                if (!blok_olarak_yapistir(QClipboard::Clipboard))
                    paste();
            });
        }
        QAction* geri_al = menu_eylemi(menu, "edit-undo", "&Undo");
        if (geri_al && !isUndoAvailable() && m_pencere.yapistirma_geri_alinabilir(this)) {
            geri_al->setEnabled(true);
            QObject::disconnect(geri_al, &QAction::triggered, this, nullptr);
            connect(geri_al, &QAction::triggered, this, [this] { m_pencere.yapistirmayi_geri_al(this); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
    }

private:
    bool blok_olarak_yapistir(QClipboard::Mode kaynak)
    {
        if (isReadOnly())
            return false;
        const QString metin = QGuiApplication::clipboard()->text(kaynak);
        return hucre_blogu_mu(metin) && m_pencere.blok_yapistir(this, metin);
    }

    VeriPenceresi& m_pencere;
};

// A read-only field that shows a picture path. It stays in the tab order so that a screen
// reader can read the path out.
QLineEdit* resim_alani(QWidget* ust, MetinDegiskeni& degisken, int karakter)
{
    auto* alan = new QLineEdit(ust);
    alan->setReadOnly(true);
    karakter_genisligi_ata(alan, karakter);
    degisken.bagla(alan);
    return alan;
}

// A label with empty space around its text; a label has no background, so inner space looks
// the same as outer margins.
QLabel* etiket(QWidget* ust, const QString& metin, int yatay = 0, int dikey = 0)
{
    auto* e = new QLabel(metin, ust);
    e->setContentsMargins(yatay, dikey, yatay, dikey);
    return e;
}

// Adds a widget to a stack with outer margins: `yatay` px left and right, `dikey` px above and
// below. Without an alignment the widget is stretched across.
void yerlestir(QVBoxLayout* yigin, QWidget* w, int yatay, int dikey, Qt::Alignment hiza = {}, int esneme = 0)
{
    auto* kenar = new QHBoxLayout;
    kenar->setContentsMargins(yatay, dikey, yatay, dikey);
    kenar->setSpacing(0);
    kenar->addWidget(w, 0, hiza);
    yigin->addLayout(kenar, esneme);
}

QGroupBox* baslikli_cerceve(QWidget* ust, const QString& baslik, const QString& renk)
{
    auto* kutu = new QGroupBox(baslik, ust);
    // Styling the caption alone would lift it off the frame, so the frame is drawn here too,
    // with the caption set into its top line.
    kutu->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid #b0b0b0; border-radius: 2px; margin-top: 8px;"
                                       " padding-top: 4px; }"
                                       "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                                       " left: 6px; color: %1; }")
                            .arg(renk));
    return kutu;
}

// Moves the widgets into the tab order one after the other, right behind `once`, and gives
// back the last one.
QWidget* sekme_sirasina_ekle(QWidget* once, std::initializer_list<QWidget*> widgetlar)
{
    for (QWidget* w : widgetlar) {
        if (once)
            QWidget::setTabOrder(once, w);
        once = w;
    }
    return once;
}

// What a screen reader calls a field of row number `no`: every row has the same labels, so the
// row is named too, or all rows sound alike.
QString satir_erisim_adi(std::size_t no, const QString& alan)
{
    return QStringLiteral("%1. satır, %2").arg(no).arg(alan);
}

// Takes `w` and the spacing behind it out of `duzen`.
void araligiyla_cikar(QLayout* duzen, QWidget* w)
{
    delete duzen->takeAt(duzen->indexOf(w) + 1);
    duzen->removeWidget(w);
}

// What to type instead of a value with a comma: the same number with a point where that reads
// as one number ("7,5" -> "7.5"), otherwise the rule with an example.
QString ondalik_onerisi(const QString& deger)
{
    QString noktali = deger;
    noktali.replace(QLatin1Char(','), QLatin1Char('.'));
    try {
        sayi_oku(noktali);
        return QStringLiteral("ondalık sayı noktayla yazılır: '%1' yerine '%2' yazın.").arg(deger, noktali);
    } catch (const Hata&) {
        return QStringLiteral("bir satıra tek bir sayı yazın; ondalık sayı noktayla yazılır (örneğin '7.5').");
    }
}

// Said after every failed save, whatever the cause: the teacher must know that the database still
// holds the old texts and that what she typed is still here.
const QString kaydedilmedi_notu = QStringLiteral(
    "Hiçbir değişiklik kaydedilmedi. Pencere, yazdıklarınızla birlikte açık kalıyor; sorun giderilince "
    "yeniden kaydedebilirsiniz.");

} // namespace

bool modal_pencere_arkasinda(const QWidget* w)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != w->window();
}

MetinDegiskeni::MetinDegiskeni(QString metin)
    : m_metin(std::move(metin))
{
}

void MetinDegiskeni::ata(const QString& metin)
{
    m_metin = metin;
    if (m_alan) {
        m_alan->setText(m_metin);
        m_alan->setCursorPosition(0);
        // A narrow field cuts a long path short; the whole path is one hover away.
        m_alan->setToolTip(m_metin);
    }
}

void MetinDegiskeni::bagla(QLineEdit* alan)
{
    m_alan = alan;
    ata(m_metin);
}

VeriPenceresi::VeriPenceresi(QWidget* ust, const TurSecimi& secim_, GrafikVerileri& veriler, Veritabani& conn,
                             const Etkilesim& etkilesim)
    : QDialog(ust)
    , secim(secim_)
    , m_veriler(veriler)
    , m_conn(conn)
    , m_etkilesim(etkilesim)
{
    setWindowTitle(secim.ad + QStringLiteral(" Ayarları"));
    resize(pencere_genisligi, pencere_yuksekligi);

    auto* yigin = new QVBoxLayout(this);
    yigin->setContentsMargins(0, 0, 0, 0);
    yigin->setSpacing(0);
    baslik_kur(yigin);
    baslik_alanini_kur(yigin);
    eksen_adlarini_kur(yigin);
    if (secim.resimler() == ResimDuzeni::ortak)
        ortak_sekli_kur(yigin);
    listeyi_kur(yigin);
    grup_satirini_kur();
    satirlari_kur();
    alt_alani_kur(yigin);
    kaydet_dugmesini_kur(yigin);
    gruplari_duzenle();
    sinyalleri_bagla();

    m_acilistaki_kayit = kayit_olustur();
}

void VeriPenceresi::baslik_kur(QVBoxLayout* yigin)
{
    // QString::toUpper follows the default Unicode mapping, which is what the heading wants:
    // both i and ı become the plain I ("ŞEKIL GRAFIĞI").
    baslik_etiketi = new QLabel(QStringLiteral("--- ") + secim.ad.toUpper() + QStringLiteral(" AYARLARI ---"), this);
    baslik_etiketi->setFont(arial(11, true));
    baslik_etiketi->setStyleSheet(QStringLiteral("color: %1;").arg(ana_renk));
    yerlestir(yigin, baslik_etiketi, 0, 5, Qt::AlignHCenter);
}

void VeriPenceresi::baslik_alanini_kur(QVBoxLayout* yigin)
{
    f_ust = new QFrame(this);
    auto* ust_izgara = new QGridLayout(f_ust);
    ust_izgara->setContentsMargins(0, 0, 0, 0);
    ust_izgara->setSpacing(0);
    auto* baslik_yazisi = etiket(f_ust, QStringLiteral("Grafik Başlığı:"), 5);
    ent_baslik = giris_alani(f_ust, m_veriler.value(anahtar::baslik), baslik_karakter);
    baslik_yazisi->setBuddy(ent_baslik);
    ust_izgara->addWidget(baslik_yazisi, 0, 0);
    ust_izgara->addWidget(ent_baslik, 0, 1);
    yerlestir(yigin, f_ust, 0, 5, Qt::AlignHCenter);
}

void VeriPenceresi::eksen_adlarini_kur(QVBoxLayout* yigin)
{
    f_eksen = baslikli_cerceve(this, QStringLiteral(" Eksen İsimleri "), eksen_rengi);
    auto* eksen_satiri = new QHBoxLayout(f_eksen);
    auto* eksen_izgara = new QGridLayout;
    eksen_izgara->setSpacing(0);
    auto* x_yazisi = etiket(f_eksen, QStringLiteral("Yatay Eksen (X):"), 5, 5);
    ent_x_label = giris_alani(f_eksen, m_veriler.value(anahtar::x_label), eksen_karakter);
    x_yazisi->setBuddy(ent_x_label);
    auto* y_yazisi = etiket(f_eksen, QStringLiteral("Dikey Eksen (Y):"), 5, 5);
    ent_y_label = giris_alani(f_eksen, m_veriler.value(anahtar::y_label), eksen_karakter);
    y_yazisi->setBuddy(ent_y_label);
    eksen_izgara->addWidget(x_yazisi, 0, 0);
    eksen_izgara->addWidget(ent_x_label, 0, 1);
    eksen_izgara->addWidget(y_yazisi, 0, 2);
    eksen_izgara->addWidget(ent_y_label, 0, 3);
    eksen_satiri->addLayout(eksen_izgara);
    eksen_satiri->addStretch(1);
    yerlestir(yigin, f_eksen, 20, 5);
    m_son_satir_odagi = ent_y_label;
}

void VeriPenceresi::ortak_sekli_kur(QVBoxLayout* yigin)
{
    // The whole stored list, neither split nor trimmed: the shared picture is its first item.
    genel_resim_yolu.ata(m_veriler.value(anahtar::dosyalar));
    f_sekil = baslikli_cerceve(this, QStringLiteral(" Grafikte Kullanılacak Ortak Şekil "), uyari_rengi);
    auto* sekil_satiri = new QHBoxLayout(f_sekil);
    sekil_satiri->setSpacing(0);
    genel_resim_alani = resim_alani(f_sekil, genel_resim_yolu, ortak_resim_karakter);
    btn_sekil_sec = new QPushButton(QStringLiteral("Şekil Seç"), f_sekil);
    sekil_satiri->addSpacing(10);
    sekil_satiri->addWidget(genel_resim_alani);
    sekil_satiri->addSpacing(15);
    sekil_satiri->addWidget(btn_sekil_sec);
    sekil_satiri->addSpacing(5);
    sekil_satiri->addStretch(1);
    sekil_satiri->setContentsMargins(sekil_satiri->contentsMargins() + QMargins(0, 5, 0, 5));
    yerlestir(yigin, f_sekil, 20, 10);
    m_son_satir_odagi = btn_sekil_sec;
}

void VeriPenceresi::listeyi_kur(QVBoxLayout* yigin)
{
    auto* liste_basligi = new QLabel(QStringLiteral("Kategoriler ve Değerler"), this);
    liste_basligi->setFont(arial(10, true));
    yerlestir(yigin, liste_basligi, 0, 0, Qt::AlignHCenter);

    c_frame = new QFrame(this);
    auto* c_duzen = new QHBoxLayout(c_frame);
    c_duzen->setContentsMargins(0, 0, 0, 0);
    tuval = new QScrollArea(c_frame);
    tuval->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tuval->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tuval->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The fields in the list take the keyboard; the list scrolls to whichever of them has it.
    tuval->setFocusPolicy(Qt::NoFocus);
    satir_frame = new QWidget;
    m_satir_duzeni = new QVBoxLayout(satir_frame);
    m_satir_duzeni->setContentsMargins(0, 0, 0, 0);
    m_satir_duzeni->setSpacing(0);
    // The frame keeps its natural size, and grows with every row; the scroll area follows
    // each resize, so its range always reaches the last row.
    m_satir_duzeni->setSizeConstraint(QLayout::SetFixedSize);
    tuval->setWidget(satir_frame);
    tuval->setWidgetResizable(false);
    m_liste_oncesi_odak = m_son_satir_odagi;
    c_duzen->addWidget(tuval);
    yerlestir(yigin, c_frame, 10, 5, {}, 1);
}

void VeriPenceresi::alt_alani_kur(QVBoxLayout* yigin)
{
    f_alt = new QFrame(this);
    auto* alt_yigin = new QVBoxLayout(f_alt);
    alt_yigin->setContentsMargins(0, 0, 0, 0);
    alt_yigin->setSpacing(0);
    auto* dugmeler = new QWidget(f_alt);
    auto* dugme_sirasi = new QHBoxLayout(dugmeler);
    dugme_sirasi->setContentsMargins(0, 0, 0, 0);
    dugme_sirasi->setSpacing(10);
    btn_satir_ekle = new QPushButton(QStringLiteral("➕ Yeni Satır Ekle"), dugmeler);
    btn_grup_ekle = new QPushButton(QStringLiteral("➕ Veri Grubu Ekle"), dugmeler);
    btn_grup_ekle->setToolTip(QStringLiteral("Her kategoriye bir değer sütunu daha ekler (örneğin kızlar ve erkekler, bu yıl "
                                             "ve geçen yıl); en çok %1 veri grubu olur.")
                                  .arg(en_cok_grup));
    btn_dosyadan_aktar = new QPushButton(QStringLiteral("📥 Dosyadan Aktar"), dugmeler);
    btn_dosyadan_aktar->setToolTip(
        QStringLiteral("Tablo programında CSV olarak kaydedilmiş bir dosyanın satırlarını, listedekilerin yerine getirir."));
    dugme_sirasi->addWidget(btn_satir_ekle);
    dugme_sirasi->addWidget(btn_grup_ekle);
    dugme_sirasi->addWidget(btn_dosyadan_aktar);
    yerlestir(alt_yigin, dugmeler, 0, 5, Qt::AlignHCenter);
    if (secim.oran_alani_var()) {
        auto* oran_yazisi = new QLabel(QStringLiteral("Her Şekil Kaç Birimi Temsil Ediyor?:"), f_alt);
        oran_yazisi->setStyleSheet(QStringLiteral("color: %1;").arg(uyari_rengi));
        ent_oran = giris_alani(f_alt, m_veriler.value(anahtar::oran), oran_karakter);
        oran_yazisi->setBuddy(ent_oran);
        yerlestir(alt_yigin, oran_yazisi, 0, 0, Qt::AlignHCenter);
        yerlestir(alt_yigin, ent_oran, 0, 0, Qt::AlignHCenter);
    }
    yerlestir(yigin, f_alt, 0, 10);
}

void VeriPenceresi::kaydet_dugmesini_kur(QVBoxLayout* yigin)
{
    btn_kaydet = new QPushButton(QStringLiteral("💾 VERİLERİ KAYDET VE KAPAT"), this);
    btn_kaydet->setFont(arial(10, true));
    btn_kaydet->setStyleSheet(renkli_dugme_stili(ana_renk, 2, 10)
                              + QStringLiteral("QPushButton:focus { border: 2px dotted white; }"
                                               "QPushButton:pressed { background-color: #066b4c; }"));
    // Return in any field saves, as in every dialog; a focused button still answers Return itself.
    btn_kaydet->setDefault(true);
    yerlestir(yigin, btn_kaydet, 100, 10);
}

void VeriPenceresi::sinyalleri_bagla()
{
    if (btn_sekil_sec)
        connect(btn_sekil_sec, &QPushButton::clicked, this, [this] { dosya_sec(genel_resim_yolu); });
    connect(btn_satir_ekle, &QPushButton::clicked, this, [this] {
        if (mesgul())
            return;
        // An undo of an earlier paste would take this row away with the rows the paste added.
        m_yapistirma_oncesi.reset();
        yeni_satir_ekle(QString(), QString(), secilmedi);
        // Take the teacher straight to the new row, scrolled into view and ready for its category.
        m_satir_duzeni->activate();
        QLineEdit* yeni = satir_listesi.back().e_k;
        tuval->ensureWidgetVisible(yeni);
        yeni->setFocus(Qt::OtherFocusReason);
    });
    connect(btn_grup_ekle, &QPushButton::clicked, this, [this] {
        if (mesgul())
            return;
        m_yapistirma_oncesi.reset();
        grup_ekle();
        // Straight to the new group's name, ready to be typed over.
        QLineEdit* ad = grup_basliklari.back().ad;
        m_satir_duzeni->activate();
        tuval->ensureWidgetVisible(ad);
        ad->setFocus(Qt::OtherFocusReason);
        ad->selectAll();
    });
    connect(btn_dosyadan_aktar, &QPushButton::clicked, this, [this] { dosyadan_aktar(); });
    connect(btn_kaydet, &QPushButton::clicked, this, [this] { verileri_topla(); });
}

bool VeriPenceresi::mesgul() const
{
    return m_acik_kutular > 0 || modal_pencere_arkasinda(this);
}

void VeriPenceresi::satirlari_kur()
{
    const QStringList eskiler_kat = virgul_bol(m_veriler.value(anahtar::kategoriler));
    const QStringList eskiler_val = virgul_bol(m_veriler.value(anahtar::degerler));
    const QStringList eskiler_yol = virgul_bol(m_veriler.value(anahtar::dosyalar));
    // Only the categories decide how many rows there are; values and pictures fill by position.
    const qsizetype satir_sayisi = std::max<qsizetype>(eskiler_kat.size(), en_az_satir);
    for (qsizetype i = 0; i < satir_sayisi; ++i) {
        const QString k = i < eskiler_kat.size() ? kirp(eskiler_kat[i]) : QString();
        const QString v = i < eskiler_val.size() ? kirp(eskiler_val[i]) : QString();
        const QString y = i < eskiler_yol.size() ? kirp(eskiler_yol[i]) : secilmedi;
        yeni_satir_ekle(k, v, y);
    }
    const QStringList adlar = grup_adlari(m_veriler);
    for (qsizetype g = 1; g < adlar.size(); ++g) {
        grup_ekle(adlar[g]);
        const QStringList degerler = virgul_bol(m_veriler.value(degerler_anahtari(int(g))));
        for (qsizetype i = 0; i < eskiler_kat.size() && i < degerler.size(); ++i) {
            QLineEdit* alan = deger_alani(satir_listesi[std::size_t(i)], std::size_t(g));
            alan->setText(kirp(degerler[i]));
            alan->setCursorPosition(0);
        }
    }
    if (!grup_basliklari.empty()) {
        grup_basliklari.front().ad->setText(adlar.front());
        grup_basliklari.front().ad->setCursorPosition(0);
    }
}

void VeriPenceresi::grup_satirini_kur()
{
    // Stand-ins as wide as what comes before the first value field of a row, hidden but keeping
    // their room, so that each head stands over its column.
    grup_satiri = new QWidget(satir_frame);
    auto* duzen = new QHBoxLayout(grup_satiri);
    duzen->setContentsMargins(0, 2, 0, 2);
    duzen->setSpacing(0);
    const auto yer_tut = [duzen](QWidget* w) {
        QSizePolicy politika = w->sizePolicy();
        politika.setRetainSizeWhenHidden(true);
        w->setSizePolicy(politika);
        w->hide();
        duzen->addWidget(w);
        duzen->addSpacing(sutun_araligi);
    };
    yer_tut(etiket(grup_satiri, QStringLiteral("Kategori:")));
    m_kategori_yeri = new QWidget(grup_satiri);
    yer_tut(m_kategori_yeri);
    yer_tut(etiket(grup_satiri, QStringLiteral("Değer:")));
    duzen->addStretch(1);
    m_satir_duzeni->addWidget(grup_satiri);
    grup_satiri->hide();
}

QLineEdit* VeriPenceresi::deger_alani(const Satir& satir, std::size_t grup)
{
    return grup == 0 ? satir.e_v : satir.sonraki_degerler.at(grup - 1);
}

void VeriPenceresi::grup_ekle(const QString& ad)
{
    if (grup_sayisi() >= std::size_t(en_cok_grup))
        return;
    // The first group gets its head with the second: one group has none.
    const std::size_t yeni_sayi = grup_sayisi() + 1;
    auto* ust_duzen = static_cast<QHBoxLayout*>(grup_satiri->layout());
    for (std::size_t g = grup_basliklari.size(); g < yeni_sayi; ++g) {
        GrupBasligi b;
        b.kutu = new QWidget(grup_satiri);
        auto* duzen = new QHBoxLayout(b.kutu);
        duzen->setContentsMargins(0, 0, 0, 0);
        duzen->setSpacing(2);
        const bool adli = g + 1 == yeni_sayi && !ad.isEmpty();
        b.ad = giris_alani(b.kutu, adli ? ad : varsayilan_grup_adi(int(g)), grup_adi_karakter);
        b.kaldir = new QToolButton(b.kutu);
        b.kaldir->setText(QStringLiteral("✖"));
        b.kaldir->setToolTip(QStringLiteral("Bu veri grubunu kaldır"));
        duzen->addWidget(b.ad);
        duzen->addWidget(b.kaldir);
        // Before the stretch that closes the row.
        ust_duzen->insertWidget(ust_duzen->count() - 1, b.kutu);
        ust_duzen->insertSpacing(ust_duzen->count() - 1, sutun_araligi);
        // Queued: the button goes with its group, and must not be deleted inside its own click.
        connect(b.kaldir, &QToolButton::clicked, this, [this, kutu = b.kutu] {
            if (mesgul())
                return;
            for (std::size_t i = 0; i < grup_basliklari.size(); ++i) {
                if (grup_basliklari[i].kutu == kutu) {
                    m_yapistirma_oncesi.reset();
                    grup_kaldir(i);
                    btn_grup_ekle->setFocus(Qt::OtherFocusReason);
                    return;
                }
            }
        }, Qt::QueuedConnection);
        sekme_sirasina_ekle(g == 0 ? m_liste_oncesi_odak : grup_basliklari.back().kaldir, {b.ad, b.kaldir});
        b.kutu->show();
        grup_basliklari.push_back(b);
    }
    for (Satir& satir : satir_listesi)
        grup_alani_ekle(satir, yeni_sayi - 1);
    gruplari_duzenle();
}

void VeriPenceresi::grup_alani_ekle(Satir& satir, std::size_t grup)
{
    QLineEdit* onceki = deger_alani(satir, grup - 1);
    auto* alan = alani_hazirla(new HucreAlani(QString(), satir.kutu, *this), deger_karakter);
    auto* duzen = static_cast<QHBoxLayout*>(satir.kutu->layout());
    // Behind the field before it and the spacing that follows that field.
    const int yer = duzen->indexOf(onceki) + 2;
    duzen->insertWidget(yer, alan);
    duzen->insertSpacing(yer + 1, sutun_araligi);
    QWidget::setTabOrder(onceki, alan);
    satir.sonraki_degerler.push_back(alan);
    if (satir.son_sekme == onceki)
        satir.son_sekme = alan;
    if (m_son_satir_odagi == onceki)
        m_son_satir_odagi = alan;
    alan->show();
}

void VeriPenceresi::grup_kaldir(std::size_t grup)
{
    if (grup_basliklari.size() < 2 || grup >= grup_basliklari.size())
        return;
    // The texts move one column to the left over the removed group's, so that only the last
    // column's widgets go.
    const auto kaydir = [](QLineEdit* hedef, const QLineEdit* kaynak) {
        hedef->setText(kaynak->text());
        hedef->setCursorPosition(0);
    };
    for (std::size_t g = grup; g + 1 < grup_sayisi(); ++g) {
        kaydir(grup_basliklari[g].ad, grup_basliklari[g + 1].ad);
        for (const Satir& satir : satir_listesi)
            kaydir(deger_alani(satir, g), deger_alani(satir, g + 1));
    }
    gruplari_kes(grup_sayisi() - 1);
}

void VeriPenceresi::gruplari_kes(std::size_t kalan)
{
    while (grup_sayisi() > std::max<std::size_t>(kalan, 1)) {
        const std::size_t son = grup_sayisi() - 1;
        for (Satir& satir : satir_listesi) {
            QLineEdit* alan = satir.sonraki_degerler.back();
            araligiyla_cikar(satir.kutu->layout(), alan);
            satir.sonraki_degerler.pop_back();
            if (satir.son_sekme == alan)
                satir.son_sekme = deger_alani(satir, son - 1);
            delete alan;
        }
        // One group has no heads. A head goes later: its button may be the one being pressed.
        const std::size_t baslik_kalan = son == 1 ? 0 : son;
        while (grup_basliklari.size() > baslik_kalan) {
            QWidget* kutu = grup_basliklari.back().kutu;
            grup_basliklari.pop_back();
            araligiyla_cikar(grup_satiri->layout(), kutu);
            kutu->hide();
            kutu->deleteLater();
        }
    }
    m_son_satir_odagi = satir_listesi.back().son_sekme;
    gruplari_duzenle();
}

QString VeriPenceresi::grup_adi(std::size_t grup) const
{
    const QString ad = grup < grup_basliklari.size() ? kirp(grup_basliklari[grup].ad->text()) : QString();
    return ad.isEmpty() ? varsayilan_grup_adi(int(grup)) : ad;
}

void VeriPenceresi::deger_alanlarini_uydur(const Satir& satir, std::size_t no) const
{
    if (grup_basliklari.empty()) {
        satir.e_v->setAccessibleName(satir_erisim_adi(no, QStringLiteral("Değer")));
        karakter_genisligi_ata(satir.e_v, deger_karakter);
        return;
    }
    // Each value field as wide as its group's head above it.
    const int sutun_eni = grup_basliklari.front().kutu->sizeHint().width();
    for (std::size_t g = 0; g < grup_sayisi(); ++g) {
        QLineEdit* alan = deger_alani(satir, g);
        alan->setAccessibleName(satir_erisim_adi(no, varsayilan_grup_adi(int(g))));
        alan->setFixedWidth(sutun_eni);
    }
}

void VeriPenceresi::gruplari_duzenle()
{
    for (std::size_t g = 0; g < grup_basliklari.size(); ++g) {
        grup_basliklari[g].ad->setAccessibleName(QStringLiteral("%1. veri grubunun adı").arg(g + 1));
        grup_basliklari[g].kaldir->setAccessibleName(QStringLiteral("%1. veri grubunu kaldır").arg(g + 1));
    }
    if (!satir_listesi.empty())
        m_kategori_yeri->setFixedWidth(satir_listesi.front().e_k->minimumWidth());
    grup_satiri->setVisible(!grup_basliklari.empty());
    for (std::size_t i = 0; i < satir_listesi.size(); ++i)
        deger_alanlarini_uydur(satir_listesi[i], i + 1);
    if (btn_grup_ekle)
        btn_grup_ekle->setEnabled(grup_sayisi() < std::size_t(en_cok_grup));
}

void VeriPenceresi::yeni_satir_ekle(const QString& k, const QString& v, const QString& y)
{
    auto* satir_kutusu = new QFrame(satir_frame);
    auto* duzen = new QHBoxLayout(satir_kutusu);
    duzen->setContentsMargins(0, 2, 0, 2);
    duzen->setSpacing(0);

    Satir& satir = satir_listesi.emplace_back();
    satir.kutu = satir_kutusu;
    satir.v_yol.ata(y);
    const std::size_t no = satir_listesi.size();
    const QString satir_no = QString::number(no);
    const auto erisim_adi = [no](const char* alan) { return satir_erisim_adi(no, QString::fromUtf8(alan)); };

    auto* kategori_yazisi = etiket(satir_kutusu, QStringLiteral("Kategori:"));
    satir.e_k = alani_hazirla(new HucreAlani(k, satir_kutusu, *this), kategori_karakter);
    satir.e_k->setAccessibleName(erisim_adi("Kategori"));
    kategori_yazisi->setBuddy(satir.e_k);
    auto* deger_yazisi = etiket(satir_kutusu, QStringLiteral("Değer:"));
    satir.e_v = alani_hazirla(new HucreAlani(v, satir_kutusu, *this), deger_karakter);
    deger_yazisi->setBuddy(satir.e_v);

    duzen->addWidget(kategori_yazisi);
    duzen->addSpacing(sutun_araligi);
    duzen->addWidget(satir.e_k);
    duzen->addSpacing(sutun_araligi);
    duzen->addWidget(deger_yazisi);
    duzen->addSpacing(sutun_araligi);
    duzen->addWidget(satir.e_v);
    duzen->addSpacing(sutun_araligi);

    if (secim.resimler() == ResimDuzeni::satir_basina) {
        auto* resim_yazisi = etiket(satir_kutusu, QStringLiteral("Resim:"));
        auto* alan = resim_alani(satir_kutusu, satir.v_yol, satir_resim_karakter);
        alan->setAccessibleName(erisim_adi("Resim"));
        resim_yazisi->setBuddy(alan);
        auto* sec = new QPushButton(QStringLiteral("Seç"), satir_kutusu);
        sec->setAccessibleName(QStringLiteral("%1. satırın resmini seç").arg(satir_no));
        connect(sec, &QPushButton::clicked, this, [this, &satir] { dosya_sec(satir.v_yol); });
        duzen->addWidget(resim_yazisi);
        duzen->addSpacing(2);
        duzen->addWidget(alan);
        duzen->addSpacing(2);
        duzen->addWidget(sec);
        m_son_satir_odagi = sekme_sirasina_ekle(m_son_satir_odagi, {satir.e_k, satir.e_v, alan, sec});
    } else {
        m_son_satir_odagi = sekme_sirasina_ekle(m_son_satir_odagi, {satir.e_k, satir.e_v});
    }
    satir.son_sekme = m_son_satir_odagi;
    duzen->addStretch(1);
    for (std::size_t g = 1; g < grup_sayisi(); ++g)
        grup_alani_ekle(satir, g);
    deger_alanlarini_uydur(satir, no);

    m_satir_duzeni->addWidget(satir_kutusu);
    satir_kutusu->show();
}

void VeriPenceresi::dosya_sec(MetinDegiskeni& s_var)
{
    if (mesgul())
        return;
    KutuAcik acik(*this);
    const QString yol = m_etkilesim.resim_sec(this);
    if (yol.isEmpty())
        return;
    // The pictures are kept as one comma list, so a comma inside a path would split it in two
    // and shift every later picture to the wrong row.
    if (yol.contains(QLatin1Char(','))) {
        hata_goster(m_etkilesim.hata, this,
                    QStringLiteral("Seçilen resmin yolunda virgül var: '%1'. Resimler virgülle ayrılarak "
                                   "saklandığı için bu yol kullanılamaz. Dosyayı ya da klasörünü adında "
                                   "virgül olmayacak biçimde yeniden adlandırıp tekrar seçin.")
                        .arg(yol));
        return;
    }
    s_var.ata(yol);
}

void VeriPenceresi::satirlari_kes(std::size_t kalan)
{
    while (satir_listesi.size() > kalan) {
        delete satir_listesi.back().kutu;
        satir_listesi.pop_back();
    }
    if (!satir_listesi.empty())
        m_son_satir_odagi = satir_listesi.back().son_sekme;
}

namespace {

// How many value columns a block brings: its rows all have as many.
std::size_t deger_sutunlari(const GelenTablo& tablo)
{
    if (tablo.satirlar.isEmpty() || !tablo.satirlar.front().deger)
        return 0;
    return 1 + std::size_t(tablo.satirlar.front().sonraki_degerler.size());
}

} // namespace

QList<QPair<QPointer<QLineEdit>, QString>> VeriPenceresi::tabloyu_yerlestir(const GelenTablo& tablo, std::size_t ilk_satir,
                                                                            std::size_t ilk_grup)
{
    QList<QPair<QPointer<QLineEdit>, QString>> onceki;
    const auto ata = [&onceki](QLineEdit* alan, const QString& metin) {
        onceki.append({alan, alan->text()});
        alan->setText(metin);
        alan->setCursorPosition(0);
    };
    const std::size_t gereken = std::min<std::size_t>(ilk_grup + deger_sutunlari(tablo), en_cok_grup);
    while (grup_sayisi() < gereken)
        grup_ekle();
    if (tablo.x_label)
        ata(ent_x_label, *tablo.x_label);
    // A header over one group's values is their caption, as it always was; over several groups'
    // it names them.
    if (grup_sayisi() > 1) {
        QStringList adlar = tablo.deger_basliklari;
        if (adlar.isEmpty() && tablo.y_label)
            adlar << *tablo.y_label;
        for (qsizetype i = 0; i < adlar.size() && ilk_grup + std::size_t(i) < grup_sayisi(); ++i)
            if (!adlar[i].isEmpty())
                ata(grup_basliklari[ilk_grup + std::size_t(i)].ad, adlar[i]);
    } else if (tablo.y_label) {
        ata(ent_y_label, *tablo.y_label);
    }
    for (qsizetype i = 0; i < tablo.satirlar.size(); ++i) {
        const std::size_t no = ilk_satir + std::size_t(i);
        while (satir_listesi.size() <= no)
            yeni_satir_ekle(QString(), QString(), secilmedi);
        const GelenSatir& kaynak = tablo.satirlar[i];
        const Satir& satir = satir_listesi[no];
        if (kaynak.kategori)
            ata(satir.e_k, *kaynak.kategori);
        if (kaynak.deger)
            ata(deger_alani(satir, ilk_grup), *kaynak.deger);
        for (qsizetype s = 0; s < kaynak.sonraki_degerler.size(); ++s)
            if (const std::size_t g = ilk_grup + 1 + std::size_t(s); g < grup_sayisi())
                ata(deger_alani(satir, g), kaynak.sonraki_degerler[s]);
    }
    return onceki;
}

bool VeriPenceresi::blok_yapistir(QLineEdit* alan, const QString& metin)
{
    std::size_t satir = 0;
    std::size_t grup = 0;
    std::optional<IlkSutun> sutun;
    for (; satir < satir_listesi.size() && !sutun; ++satir) {
        if (satir_listesi[satir].e_k == alan)
            sutun = IlkSutun::kategori;
        for (std::size_t g = 0; g < grup_sayisi() && !sutun; ++g) {
            if (deger_alani(satir_listesi[satir], g) == alan) {
                sutun = IlkSutun::deger;
                grup = g;
            }
        }
    }
    if (!sutun)
        return false;
    --satir;
    // Taken, so that no text is pasted into a field behind a box, and then left alone.
    if (mesgul())
        return true;
    const GelenTablo tablo = tabloya_cevir(hucrelere_bol(metin, QChar(u'\t')), *sutun);
    if (tablo.satirlar.size() > en_cok_tablo_satiri) {
        KutuAcik acik(*this);
        hata_goster(m_etkilesim.hata, this,
                    QStringLiteral("Yapıştırılan tabloda %1 satır var; bir seferde en çok %2 satır yapıştırılabilir. "
                                   "Tablo programında daha az satır seçip kopyalayın ve yeniden yapıştırın.")
                        .arg(tablo.satirlar.size())
                        .arg(en_cok_tablo_satiri));
        return true;
    }
    YapistirmaOncesi once;
    once.alan = alan;
    once.satir_sayisi = satir_listesi.size();
    once.grup_sayisi = grup_sayisi();
    once.son_satir_odagi = m_son_satir_odagi;
    once.metinler = tabloyu_yerlestir(tablo, satir, grup);
    m_yapistirma_oncesi = std::move(once);
    return true;
}

bool VeriPenceresi::yapistirma_geri_alinabilir(const QLineEdit* alan) const
{
    return m_yapistirma_oncesi && m_yapistirma_oncesi->alan.data() == alan;
}

bool VeriPenceresi::yapistirmayi_geri_al(QLineEdit* alan)
{
    if (!yapistirma_geri_alinabilir(alan))
        return false;
    if (mesgul())
        return true;
    const YapistirmaOncesi once = std::move(*m_yapistirma_oncesi);
    m_yapistirma_oncesi.reset();
    // The field the paste went into is in a row and a group that were there before it, so it stays.
    satirlari_kes(once.satir_sayisi);
    gruplari_kes(once.grup_sayisi);
    m_son_satir_odagi = once.son_satir_odagi;
    for (const auto& [alan_, metin] : once.metinler) {
        if (alan_) {
            alan_->setText(metin);
            alan_->setCursorPosition(0);
        }
    }
    return true;
}

void VeriPenceresi::dosyadan_aktar()
{
    if (mesgul())
        return;
    GelenTablo tablo;
    {
        KutuAcik acik(*this);
        const QString yol = m_etkilesim.tablo_sec(this);
        if (yol.isEmpty())
            return;
        try {
            tablo = tablo_dosyasi_oku(yol);
        } catch (const std::exception&) {
            hata_goster(m_etkilesim.hata, this, yakalanan_hata_metni());
            return;
        }
    }
    // The file's table takes the place of the rows, so every row it does not reach is emptied
    // down to the rows a window always has, and the rows' pictures, chosen for what they held,
    // go with them. The groups are the file's value columns, one at least.
    m_yapistirma_oncesi.reset();
    const std::size_t satir_sayisi = std::max<std::size_t>(std::size_t(tablo.satirlar.size()), en_az_satir);
    const std::size_t gruplar = std::clamp<std::size_t>(deger_sutunlari(tablo), 1, en_cok_grup);
    satirlari_kes(std::min(satir_listesi.size(), satir_sayisi));
    gruplari_kes(gruplar);
    tablo.satirlar.resize(qsizetype(satir_sayisi));
    for (GelenSatir& satir : tablo.satirlar) {
        satir.kategori = satir.kategori.value_or(QString());
        satir.deger = satir.deger.value_or(QString());
        satir.sonraki_degerler.resize(qsizetype(gruplar - 1));
    }
    tabloyu_yerlestir(tablo, 0);
    for (Satir& satir : satir_listesi)
        satir.v_yol.ata(secilmedi);
    m_satir_duzeni->activate();
    tuval->verticalScrollBar()->setValue(0);
}

void VeriPenceresi::done(int sonuc)
{
    // A box of this window runs its event loop under a call of this window; deleting the window
    // now would delete the box under it.
    if (mesgul())
        return;
    if (sonuc != Accepted && degisiklik_var() && m_etkilesim.soru) {
        KutuAcik acik(*this);
        if (!m_etkilesim.soru(this, QStringLiteral("Uyarı"),
                              QStringLiteral("Değişiklikler kaydedilmedi. Kaydetmeden kapatılsın mı?")))
            return;
    }
    // Not hidden here: the deletion hides and destroys the window in one step, so no screen
    // reader is ever served a window that is hidden but not yet gone. Qt's accessibility bridge
    // crashes when a reader asks for a child of such a window, which is what readers do while a
    // message box shown after the save runs its own event loop.
    setResult(sonuc);
    deleteLater();
    emit finished(sonuc);
    if (sonuc == Accepted)
        emit accepted();
    else
        emit rejected();
}

QString VeriPenceresi::virgul_hatasi() const
{
    QStringList sorunlar;
    for (std::size_t i = 0; i < satir_listesi.size(); ++i) {
        const Satir& satir = satir_listesi[i];
        const QString kategori = kirp(satir.e_k->text());
        if (kategori.isEmpty())
            continue; // dropped at the save, value and all
        const QString deger = kirp(satir.e_v->text());
        const QString satir_adi = QStringLiteral("%1. satırın").arg(i + 1);
        if (kategori.contains(QLatin1Char(',')))
            sorunlar << QStringLiteral("• %1 kategorisi '%2': adı virgülsüz yazın; iki ayrı kategoriyse "
                                       "ikincisini başka bir satıra yazın.")
                            .arg(satir_adi, kategori);
        if (deger.contains(QLatin1Char(',')))
            sorunlar << QStringLiteral("• %1 değeri '%2': %3").arg(satir_adi, deger, ondalik_onerisi(deger));
        for (std::size_t g = 1; g < grup_sayisi(); ++g) {
            const QString grup_degeri = kirp(deger_alani(satir, g)->text());
            if (grup_degeri.contains(QLatin1Char(',')))
                sorunlar << QStringLiteral("• %1 '%2' grubundaki değeri '%3': %4")
                                .arg(satir_adi, grup_adi(g), grup_degeri, ondalik_onerisi(grup_degeri));
        }
    }
    for (std::size_t g = 0; g < grup_basliklari.size(); ++g) {
        const QString ad = kirp(grup_basliklari[g].ad->text());
        if (ad.contains(QLatin1Char(',')))
            sorunlar << QStringLiteral("• %1. veri grubunun adı '%2': adı virgülsüz yazın.").arg(g + 1).arg(ad);
    }
    if (sorunlar.isEmpty())
        return QString();
    return QStringLiteral("Kategori adlarında ve değerlerde virgül olamaz, çünkü kategoriler ve değerler "
                          "virgülle ayrılarak saklanır. Hiçbir şey kaydedilmedi; şunları düzeltip yeniden "
                          "kaydedin:\n")
        + sorunlar.join(QLatin1Char('\n'));
}

bool VeriPenceresi::degisiklik_var() const
{
    return kayit_olustur() != m_acilistaki_kayit;
}

GrafikVerileri VeriPenceresi::kayit_olustur() const
{
    GrafikVerileri kayit = m_veriler;
    QStringList kats;
    std::vector<QStringList> vals(grup_sayisi());
    QStringList yols;
    for (const Satir& satir : satir_listesi) {
        const QString kategori = kirp(satir.e_k->text());
        if (kategori.isEmpty())
            continue;
        kats << kategori;
        for (std::size_t g = 0; g < vals.size(); ++g) {
            const QString deger = kirp(deger_alani(satir, g)->text());
            vals[g] << (deger.isEmpty() ? QStringLiteral("0") : deger);
        }
        yols << satir.v_yol.metin();
    }
    // One group leaves the record as earlier versions made it.
    QStringList adlar;
    for (std::size_t g = 0; g < grup_basliklari.size(); ++g)
        adlar << grup_adi(g);
    if (adlar.isEmpty())
        kayit.remove(anahtar::grup_adlari);
    else
        kayit[anahtar::grup_adlari] = virgulle_birlestir(adlar);
    for (std::size_t g = 1; g < std::size_t(en_cok_grup); ++g) {
        if (g < vals.size())
            kayit[degerler_anahtari(int(g))] = virgulle_birlestir(vals[g]);
        else
            kayit.remove(degerler_anahtari(int(g)));
    }

    kayit[anahtar::baslik] = ent_baslik->text();
    kayit[anahtar::x_label] = ent_x_label->text();
    kayit[anahtar::y_label] = ent_y_label->text();
    kayit[anahtar::kategoriler] = virgulle_birlestir(kats);
    kayit[anahtar::degerler] = virgulle_birlestir(vals.front());
    // A kind without pictures keeps the stored list as it is.
    switch (secim.resimler()) {
    case ResimDuzeni::yok:
        break;
    case ResimDuzeni::ortak:
        kayit[anahtar::dosyalar] = genel_resim_yolu.metin();
        break;
    case ResimDuzeni::satir_basina:
        kayit[anahtar::dosyalar] = virgulle_birlestir(yols);
        break;
    }
    if (ent_oran)
        kayit[anahtar::oran] = ent_oran->text();
    return kayit;
}

void VeriPenceresi::verileri_topla()
{
    // A press that reaches this button from behind a box (a screen reader can do that) would
    // delete the window, and with it the box, while the box still runs.
    if (mesgul())
        return;
    // The window stays open with every field as typed, so pressing save again retries.
    const auto kayit_hatasi = [this](const QString& mesaj) {
        KutuAcik acik(*this);
        hata_goster(m_etkilesim.hata, this, mesaj);
    };
    // Refused before anything is written: the record and the database keep what they held.
    if (const QString hata = virgul_hatasi(); !hata.isEmpty()) {
        kayit_hatasi(hata);
        return;
    }

    // The record takes the new texts only once the database holds them, so the pictures never
    // show what the next start would not find.
    GrafikVerileri yeni = kayit_olustur();
    try {
        m_conn.ayarlari_kaydet(yeni, secim);
    } catch (const std::exception&) {
        kayit_hatasi(yakalanan_hata_metni() + QStringLiteral("\n\n") + kaydedilmedi_notu);
        return;
    }
    m_veriler = std::move(yeni);

    // First the window goes, which ends its grab, then the box comes up in front of the main
    // window. The window is deleted at the next turn of the event loop (done()), and the box is
    // shown from a call queued on the main window behind that deletion; where the deletion still
    // waits (a save outside any event loop), the call deletes the window itself first.
    QWidget* ana_pencere = parentWidget();
    QObject* baglam = ana_pencere ? static_cast<QObject*>(ana_pencere) : QCoreApplication::instance();
    const Etkilesim* etkilesim = &m_etkilesim;
    accept();
    QMetaObject::invokeMethod(
        baglam,
        [ana_pencere, etkilesim, pencere = QPointer<VeriPenceresi>(this)] {
            delete pencere.data();
            etkilesim->bilgi(ana_pencere, QStringLiteral("Başarılı"), QStringLiteral("Tüm veriler ve ayarlar DB'ye kaydedildi!"));
        },
        Qt::QueuedConnection);
}
