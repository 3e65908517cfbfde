/*
 * Drives the data window of the chart program through real mouse, key, clipboard and accessibility
 * events, then checks what reaches the screen, the in-memory record and the SQLite settings row.
 * The fixture owns a temporary working folder, a recorder that answers the message boxes and file
 * pickers with scripted replies, and the application object whose record the window edits. A
 * typical test seeds the record, opens a window with ac(), edits it through yaz(), duzenle() or
 * yapistir(), presses save, and calls kapandi() before it looks at results. That last call
 * matters, because the window's deletion and the success message both wait for the event loop.
 * Later tests cover pasted blocks and their undo, file import, and up to three groups of values
 * per row.
 */
#include "ortak.h"

#include "ayarlar.h"
#include "grafik_turu.h"
#include "grafik_uygulamasi.h"
#include "veri_penceresi.h"
#include "veritabani.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// The picture list an object chart stores when the defaults are saved untouched. The default list
// is the empty text, which splits into one empty item, so row 1 shows nothing and rows 2 to 6 fall
// beyond the list and show the placeholder. Joined again, that gives a leading comma and five
// placeholders.
const QString nesne_varsayilan_dosyalar =
    QStringLiteral(",Seçilmedi...,Seçilmedi...,Seçilmedi...,Seçilmedi...,Seçilmedi...");

// The member order is the column order of the SELECT in kayitli_satir(), which fills the struct by
// position; the two must change together. The ratio and the picture list are not among the columns
// read, so tests check those through veriler().
struct AyarSatiri {
    QString baslik, kategoriler, degerler, x_label, y_label, tur;
};

// What another connection sees in the settings table: the one row, if the table has exactly one.
std::optional<AyarSatiri> kayitli_satir()
{
    // A read-only open neither creates the file nor changes it, so the check cannot hide a save
    // that never happened. If the file or the table does not exist, SQLiteCpp throws and the test
    // fails; nullopt stands for an existing table without rows.
    SQLite::Database db(veritabani_dosyasi.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement say(db, "SELECT COUNT(*) FROM grafik_ayarlari");
    say.executeStep();
    if (say.getColumn(0).getInt() == 0)
        return std::nullopt;
    // EXPECT and not ASSERT, because an ASSERT macro returns without a value and does not compile
    // in a function that returns one.
    EXPECT_EQ(say.getColumn(0).getInt(), 1);
    SQLite::Statement sorgu(db, "SELECT baslik, kategoriler, degerler, x_label, y_label, tur, id FROM grafik_ayarlari");
    sorgu.executeStep();
    // The id is selected last so that columns 0 to 5 match the struct. Together with the row count
    // above, this holds the save to one fixed row with id 1, which later saves overwrite instead
    // of adding a second row.
    EXPECT_EQ(sorgu.getColumn(6).getInt(), 1);
    // Each text is copied into a QString here, because the pointer from getText() belongs to the
    // statement, which is gone when the function returns.
    auto s = [&](int i) { return QString::fromUtf8(sorgu.getColumn(i).getText()); };
    return AyarSatiri{s(0), s(1), s(2), s(3), s(4), s(5)};
}

// Types as a teacher does: selects the field's text and types over it, letter by letter.
// QTest::keyClicks takes Latin-1 only, so Turkish letters go in as key events with their text.
void yaz(QLineEdit* alan, const QString& metin)
{
    // Ctrl+A and Backspace run even when the new text is empty, so yaz(alan, QString()) is the way
    // to clear a field. Since the text arrives as key events and not through setText(), it also
    // enters the field's undo history, on which the undo tests depend.
    alan->setFocus();
    QTest::keyClick(alan, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(alan, Qt::Key_Backspace);
    for (const QChar c : metin)
        QTest::sendKeyEvent(QTest::Click, alan, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// One row as plain text, detached from the widgets: category, value of the first group, picture
// text. Snapshots taken before a save or a close stay comparable after the fields change or the
// window is deleted.
struct SatirMetni {
    QString k, v, y;
    // EXPECT_EQ on lists of rows needs this; a row differs as soon as one of its three texts does.
    bool operator==(const SatirMetni&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SatirMetni; otherwise a failed comparison prints raw bytes. S("Elma", "6", "") prints as (Elma |
// 6 | ).
void PrintTo(const SatirMetni& s, std::ostream* os)
{
    *os << '(' << s.k.toStdString() << " | " << s.v.toStdString() << " | " << s.y.toStdString() << ')';
}

// The picture defaults to the placeholder because rows beyond the stored picture list show it. A
// first row read from an empty list shows the empty text instead, so such expectations pass "" as
// the third argument.
SatirMetni S(const char* k, const char* v, const char* y = "Seçilmedi...")
{
    return {QString::fromUtf8(k), QString::fromUtf8(v), QString::fromUtf8(y)};
}

// What a teacher types into one row.
struct Duzenleme {
    // Counts from 0, while the window's messages and accessible names count from 1: index 3 is
    // reported as "4. satır".
    int satir;
    const char* k; // nullptr: left as it is
    // Follows the rule of k: nullptr leaves the field alone, while "" empties it.
    const char* v;
};

// Applies the edits in list order. An index outside the rows makes at() throw, so a case that
// edits the seventh row has to press the add button first.
void duzenle(VeriPenceresi* p, const QList<Duzenleme>& duzenlemeler)
{
    for (const Duzenleme& z : duzenlemeler) {
        const Satir& s = p->satir_listesi.at(std::size_t(z.satir));
        if (z.k)
            yaz(s.e_k, QString::fromUtf8(z.k));
        if (z.v)
            yaz(s.e_v, QString::fromUtf8(z.v));
    }
}

// GoogleTest builds a new fixture for each test, so record, folder and recorder start fresh there.
// Rounds of a loop inside one test share them, which is why many loops reset the record or the
// recorder themselves.
class VeriPenceresiTesti : public ::testing::Test {
protected:
    // The body runs after the members below are built, so root and the recorder exist when the
    // application takes them. The handlers keep reading from kayit itself: tests change its
    // scripted replies long after this call and the change takes effect.
    VeriPenceresiTesti() { uyg = std::make_unique<GrafikUygulamasi>(&root, kayit.etkilesim()); }

    // Opens the window the way the main window's button does and waits until it is on screen.
    VeriPenceresi* ac(const QString& tur)
    {
        // The kind is set from its text, so a test can also open the window for a stored kind that
        // the program does not know, or for an empty one.
        uyg->grafik_turu = TurSecimi::oku(tur);
        uyg->parametre_penceresi_ac();
        auto pencereler = root.findChildren<VeriPenceresi*>();
        // Exactly one window may exist. A window that was closed but not yet deleted still counts
        // as a child of root, so a test that opens several in turn has to run kapandi() between
        // them.
        EXPECT_EQ(pencereler.size(), 1);
        // value(0) yields nullptr on an empty list where at(0) would assert, so a window that
        // failed to open reaches the caller's ASSERT_TRUE(p) as a plain test failure.
        VeriPenceresi* p = pencereler.value(0);
        if (p) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
        }
        return p;
    }

    // True once the window is gone: a closed window deletes itself at the next turn of the loop,
    // and the "Başarılı" box of a save comes up after that.
    static bool kapandi(const QPointer<VeriPenceresi>& p)
    {
        // Deferred deletes are sent explicitly because processEvents(), called from test code
        // outside the loop, does not deliver them reliably. The second call then runs what is
        // still queued, such as the success message, so kayit.bilgiler is meaningful only after
        // this function. With a window that stays open it returns false, which also proves that no
        // delayed close was pending.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return p.isNull();
    }

    // Goes through the button, so that checks, database write, closing and message run as they do
    // for a user. After a successful save the window still exists until kapandi() runs the loop.
    static void kaydet(VeriPenceresi* p) { QTest::mouseClick(p->btn_kaydet, Qt::LeftButton); }

    // Reads the rows in window order. The picture text comes from the row's own variable and not
    // from a widget, so it can be compared for kinds that show no picture field as well. Further
    // groups are not included; grup_degerleri() reads those.
    static QList<SatirMetni> satirlar(VeriPenceresi* p)
    {
        QList<SatirMetni> sonuc;
        for (const Satir& s : p->satir_listesi)
            sonuc << SatirMetni{s.e_k->text(), s.e_v->text(), s.v_yol.metin()};
        return sonuc;
    }

    // Writes a file into the test's folder and gives its full path.
    QString dosya_yaz(const QString& ad, const QByteArray& bayt)
    {
        // Truncate lets loops reuse one name with new contents. The bytes go out as given, so the
        // caller chooses the encoding. The file is closed, and so flushed, when `dosya` leaves
        // scope at the return, before the caller hands the path to the import.
        QFile dosya(klasor.yol(ad));
        EXPECT_TRUE(dosya.open(QIODevice::WriteOnly | QIODevice::Truncate));
        dosya.write(bayt);
        return dosya.fileName();
    }

    // The order of these members matters: they are destroyed in reverse, so the application goes
    // first, then the root widget it points to, then the recorder its handlers use, and the folder
    // with the database last.
    GeciciCalismaKlasoru klasor;
    // Records errors, infos and questions as "title|text" and hands out scripted replies in order.
    // An empty path in secilecek_resimler, or no path left in secilecek_tablolar, acts as a
    // cancelled picker; in cevaplar, true is "Evet" and false "Hayır".
    KayitliEtkilesim kayit;
    QWidget root;
    std::unique_ptr<GrafikUygulamasi> uyg;
    // A reference to the application's live record, so tests both seed it before ac() and check it
    // afterwards. A test that needs the earlier state must copy it, as the `onceki` variables do.
    GrafikVerileri& veriler() { return uyg->grafik_verileri; }
};

// Opens one window per kind and checks which parts it has. Optional parts are null pointers where
// the kind lacks them, so a pointer is compared with the expected flag first and used only inside
// an if.
TEST_F(VeriPenceresiTesti, HerTurunPenceresiKendiParcalariylaAcilir)
{
    // The expected heads show locale-independent upper-casing: the "i" of "Grafiği" becomes a
    // dotless "I", which gives "GRAFIĞI". A change to Turkish casing would show up here.
    const struct {
        QString tur;
        const char* baslik;
        bool ortak_sekil, satir_resmi, oran;
    } turler[] = {
        {tur_adi(GrafikTuru::sutun), "--- SÜTUN GRAFIĞI AYARLARI ---", false, false, true},
        {tur_adi(GrafikTuru::cetele), "--- ÇETELE TABLOSU AYARLARI ---", false, false, false},
        {tur_adi(GrafikTuru::siklik), "--- SIKLIK TABLOSU AYARLARI ---", false, false, false},
        {tur_adi(GrafikTuru::sekil), "--- ŞEKIL GRAFIĞI AYARLARI ---", true, false, true},
        {tur_adi(GrafikTuru::nesne), "--- NESNE GRAFIĞI AYARLARI ---", false, true, true},
        // Stored kinds that are none of the five: the ratio field follows the word "Grafiği".
        {QStringLiteral("Pasta Grafiği"), "--- PASTA GRAFIĞI AYARLARI ---", false, false, true},
        {QStringLiteral("Nesne Tablosu"), "--- NESNE TABLOSU AYARLARI ---", false, false, false},
        {QString(), "---  AYARLARI ---", false, false, false},
    };
    for (const auto& t : turler) {
        SCOPED_TRACE(t.tur.toStdString());
        QPointer<VeriPenceresi> p = ac(t.tur);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->windowTitle(), t.tur + QStringLiteral(" Ayarları"));
        EXPECT_EQ(p->size(), QSize(850, 650));
        EXPECT_EQ(p->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(p->parentWidget(), &root);
        EXPECT_EQ(p->baslik_etiketi->text(), QString::fromUtf8(t.baslik));
        EXPECT_EQ(p->f_eksen->title(), QStringLiteral(" Eksen İsimleri "));
        EXPECT_EQ(p->ent_baslik->text(), QStringLiteral("Sevilen Meyveler"));
        EXPECT_EQ(p->ent_x_label->text(), QStringLiteral("Meyve Adı"));
        EXPECT_EQ(p->ent_y_label->text(), QStringLiteral("Sayı"));

        EXPECT_EQ(p->f_sekil != nullptr, t.ortak_sekil);
        if (p->f_sekil) {
            EXPECT_EQ(p->f_sekil->title(), QStringLiteral(" Grafikte Kullanılacak Ortak Şekil "));
            EXPECT_TRUE(p->genel_resim_alani->isReadOnly());
            EXPECT_EQ(p->genel_resim_alani->text(), QString());
        }
        EXPECT_EQ(p->ent_oran != nullptr, t.oran);
        if (p->ent_oran) {
            EXPECT_EQ(p->ent_oran->text(), QStringLiteral("1"));
        }

        // The same six rows are expected for every kind, picture field or not. The defaults store
        // no pictures, which gives row 1 the empty text and the others the placeholder.
        const QList<SatirMetni> beklenen{S("Elma", "6", ""), S("Armut", "8"), S("Muz", "12"),
                                         S("Çilek", "10"), S("Kivi", "5"), S("Karpuz", "9")};
        EXPECT_EQ(satirlar(p), beklenen);
        const auto resim_alanlari = p->satir_frame->findChildren<QLineEdit*>();
        // Six rows with three fields each make 18 for the kind with a picture per row; with
        // category and value alone they make 12.
        EXPECT_EQ(resim_alanlari.size(), t.satir_resmi ? 18 : 12);
        if (t.satir_resmi) {
            QStringList gorunen;
            for (QLineEdit* alan : resim_alanlari)
                if (alan->isReadOnly())
                    gorunen << alan->text();
            EXPECT_EQ(gorunen, QStringList({QString(), secilmedi, secilmedi, secilmedi, secilmedi, secilmedi}));
        }
        // Nothing was edited, so close() needs no scripted answer. kapandi() then removes the
        // window, so that the next round's ac() finds only its own.
        p->close();
        EXPECT_TRUE(kapandi(p));
    }
}

// The window shows at least six rows, and more when there are more categories: 3 give 6 rows, 9
// give 9. Values and pictures follow by position. With 2 categories and 8 values there are still 6
// rows, so values 3 to 6 sit in rows without a category and 7 and 8 are not shown. Empty items
// keep their place: in " /x/a.png , Seçilmedi... ," the third item is empty, so row 3 shows
// nothing while row 4, beyond the list, shows the placeholder.
TEST_F(VeriPenceresiTesti, SatirlarKategorilereGoreKurulurDegerVeResimlerSirayaGoreDolar)
{
    const struct {
        const char* ad;
        const char* kategoriler;
        const char* degerler;
        const char* dosyalar;
        QList<SatirMetni> satirlar;
    } durumlar[] = {
        {"uc kategori alti satir", "A, B, C", "1, 2, 3", "a.png,b.png",
         {S("A", "1", "a.png"), S("B", "2", "b.png"), S("C", "3"), S("", ""), S("", ""), S("", "")}},
        {"dokuz kategori", "1,2,3,4,5,6,7,8,9", "9,8,7,6,5,4,3,2,1", "",
         {S("1", "9", ""), S("2", "8"), S("3", "7"), S("4", "6"), S("5", "5"), S("6", "4"), S("7", "3"), S("8", "2"),
          S("9", "1")}},
        {"eksik degerler bos kalir", "A,B,C,D,E,F", "1,2", "",
         {S("A", "1", ""), S("B", "2"), S("C", ""), S("D", ""), S("E", ""), S("F", "")}},
        {"fazla degerler kategorisiz satirlara, sigmayan gorunmez", "A,B", "1,2,3,4,5,6,7,8", "",
         {S("A", "1", ""), S("B", "2"), S("", "3"), S("", "4"), S("", "5"), S("", "6")}},
        {"bosluklar ve ic ice virguller", " \tA ,,\u00a0C ", " 5 ,, ", " /x/a.png , Seçilmedi... ,",
         {S("A", "5", "/x/a.png"), S("", "", "Seçilmedi..."), S("C", "", ""), S("", ""), S("", ""), S("", "")}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The three lists are set anew in each round, so no reset of the record is needed. The
        // object chart is used because it shows all three in its rows.
        veriler()[anahtar::kategoriler] = QString::fromUtf8(d.kategoriler);
        veriler()[anahtar::degerler] = QString::fromUtf8(d.degerler);
        veriler()[anahtar::dosyalar] = QString::fromUtf8(d.dosyalar);
        QPointer<VeriPenceresi> p = ac(tur_adi(GrafikTuru::nesne));
        ASSERT_TRUE(p);
        EXPECT_EQ(satirlar(p), d.satirlar);
        p->close();
        EXPECT_TRUE(kapandi(p));
    }
}

// Saving without an edit must not alter the data, except that the object chart writes one picture
// item per row. For the column chart the stored picture list stays empty.
TEST_F(VeriPenceresiTesti, VarsayilanlarDegistirilmedenKaydedilir)
{
    const struct {
        QString tur;
        QString dosyalar;
    } turler[] = {
        {tur_adi(GrafikTuru::sutun), QString()},
        {tur_adi(GrafikTuru::nesne), nesne_varsayilan_dosyalar},
    };
    for (const auto& t : turler) {
        SCOPED_TRACE(t.tur.toStdString());
        // The previous round's save changed the record and left a message in the recorder; without
        // these two resets the second kind would start from the first one's results.
        veriler() = varsayilan_veriler();
        kayit.bilgiler.clear();
        QPointer<VeriPenceresi> p = ac(t.tur);
        ASSERT_TRUE(p);
        kaydet(p);
        // This has to come before the check of kayit.bilgiler: the message is recorded only while
        // kapandi() runs the event loop.
        EXPECT_TRUE(kapandi(p));
        EXPECT_EQ(kayit.bilgiler, QStringList{QStringLiteral("Başarılı|Tüm veriler ve ayarlar DB'ye kaydedildi!")});
        EXPECT_TRUE(kayit.hatalar.isEmpty());

        EXPECT_EQ(veriler()[anahtar::kategoriler], QStringLiteral("Elma,Armut,Muz,Çilek,Kivi,Karpuz"));
        EXPECT_EQ(veriler()[anahtar::degerler], QStringLiteral("6,8,12,10,5,9"));
        EXPECT_EQ(veriler()[anahtar::dosyalar], t.dosyalar);
        EXPECT_EQ(veriler()[anahtar::oran], QStringLiteral("1"));
        const auto satir = kayitli_satir();
        ASSERT_TRUE(satir);
        EXPECT_EQ(satir->baslik, QStringLiteral("Sevilen Meyveler"));
        EXPECT_EQ(satir->kategoriler, QStringLiteral("Elma,Armut,Muz,Çilek,Kivi,Karpuz"));
        EXPECT_EQ(satir->degerler, QStringLiteral("6,8,12,10,5,9"));
        EXPECT_EQ(satir->x_label, QStringLiteral("Meyve Adı"));
        EXPECT_EQ(satir->y_label, QStringLiteral("Sayı"));
        EXPECT_EQ(satir->tur, t.tur);
    }
}

// The save closes the window, which ends its grab, before the "Başarılı" box comes up in front
// of the main window: the box waits for the event loop, and by then the window is gone.
TEST_F(VeriPenceresiTesti, KaydedinceOncePencereKapanirSonraKutuGelir)
{
    QPointer<VeriPenceresi> p = ac(tur_adi(GrafikTuru::sutun));
    ASSERT_TRUE(p);
    // The defaults are the failing values, so a handler that never ran cannot pass for a correct
    // order: pencere_vardi starts as true and the test expects false.
    struct {
        bool geldi = false;
        bool pencere_vardi = true;
        QWidget* ust = nullptr;
        QWidget* modal = nullptr;
    } kutu;
    // Replaces only the info handler. The lambda refers to locals of this test, so it must run
    // before the test ends, which the wait below sees to.
    uyg->etkilesim.bilgi = [&](QWidget* ust, const QString&, const QString&) {
        // The state is captured at the moment the box comes up. The data window is
        // application-modal, so a null activeModalWidget() here shows that it no longer blocks the
        // main window.
        kutu = {true, !p.isNull(), ust, QApplication::activeModalWidget()};
    };
    kaydet(p);
    EXPECT_FALSE(kutu.geldi) << "the box waits for the event loop";
    EXPECT_TRUE(QTest::qWaitFor([&] { return kutu.geldi; }));
    EXPECT_FALSE(kutu.pencere_vardi);
    EXPECT_EQ(kutu.ust, &root);
    EXPECT_EQ(kutu.modal, nullptr) << "the window's grab has ended";
}

// A row is saved when its category is not blank after trimming, and then all three lists take one
// item from it, so they stay aligned. A blank value becomes 0, other text is kept even if it is no
// number. In the third case "  Şeftali ", " 7 ", "abc" and "   " give the categories "Şeftali,B,C"
// and the values "7,abc,0".
TEST_F(VeriPenceresiTesti, KaydetmeSatirlariKirparBosDegereSifirYazarKategorisizSatiriAtar)
{
    // In the case that keeps only C, the picture list is a single placeholder: the empty item of
    // row 1 leaves with its row, so no leading comma remains. In the last case the typed 5 has no
    // category, so nothing is left and all three lists are the empty text.
    const struct {
        const char* ad;
        const char* kategoriler;
        const char* degerler;
        QList<Duzenleme> duzenlemeler;
        const char* beklenen_kategoriler;
        const char* beklenen_degerler;
        const char* beklenen_dosyalar;
    } durumlar[] = {
        {"eksik degerler sifir olur", "A,B,C", "1", {}, "A,B,C", "1,0,0", ",Seçilmedi...,Seçilmedi..."},
        {"fazla degerler kategorisiz satirla atilir", "A,B", "1,2,3,4", {}, "A,B", "1,2", ",Seçilmedi..."},
        {"yazilanlar kirpilir, abc oldugu gibi", "A,B,C", "1,2,3",
         {{0, "  Şeftali ", " 7 "}, {1, nullptr, "abc"}, {2, nullptr, "   "}}, "Şeftali,B,C", "7,abc,0",
         ",Seçilmedi...,Seçilmedi..."},
        {"bos ya da yalniz bosluklu kategori satiri atilir", "A,B,C", "1,2,3", {{0, "", nullptr}, {1, "   ", nullptr}},
         "C", "3", "Seçilmedi..."},
        {"yeni eklenen bos satira yazilan", "A", "1", {{3, "Ğ", "4"}}, "A,Ğ", "1,4", ",Seçilmedi..."},
        {"hic satir sayilmaz", "A,B", "1,2", {{0, " ", nullptr}, {1, "", "5"}}, "", "", ""},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Each case seeds its lists on top of fresh defaults, because the save of the previous
        // round rewrote the picture list as well.
        veriler() = varsayilan_veriler();
        veriler()[anahtar::kategoriler] = QString::fromUtf8(d.kategoriler);
        veriler()[anahtar::degerler] = QString::fromUtf8(d.degerler);
        QPointer<VeriPenceresi> p = ac(tur_adi(GrafikTuru::nesne));
        ASSERT_TRUE(p);
        duzenle(p, d.duzenlemeler);
        kaydet(p);
        EXPECT_TRUE(kapandi(p));
        EXPECT_EQ(veriler()[anahtar::kategoriler], QString::fromUtf8(d.beklenen_kategoriler));
        EXPECT_EQ(veriler()[anahtar::degerler], QString::fromUtf8(d.beklenen_degerler));
        EXPECT_EQ(veriler()[anahtar::dosyalar], QString::fromUtf8(d.beklenen_dosyalar));
        const auto satir = kayitli_satir();
        ASSERT_TRUE(satir);
        EXPECT_EQ(satir->kategoriler, QString::fromUtf8(d.beklenen_kategoriler));
        EXPECT_EQ(satir->degerler, QString::fromUtf8(d.beklenen_degerler));
    }
}

// Title and captions are stored with their outer spaces, in the record and in the database alike.
// They are single texts and not comma-separated lists, so the trimming done on rows does not apply
// to them.
TEST_F(VeriPenceresiTesti, BaslikVeEksenIsimleriYazildigiGibiKaydedilir)
{
    QPointer<VeriPenceresi> p = ac(tur_adi(GrafikTuru::siklik));
    ASSERT_TRUE(p);
    yaz(p->ent_baslik, QStringLiteral("  Sınıfımızın Sevdiği Renkler "));
    yaz(p->ent_x_label, QStringLiteral(" Renk"));
    yaz(p->ent_y_label, QStringLiteral("Öğrenci İsmi  "));
    kaydet(p);
    EXPECT_TRUE(kapandi(p));
    EXPECT_EQ(veriler()[anahtar::baslik], QStringLiteral("  Sınıfımızın Sevdiği Renkler "));
    EXPECT_EQ(veriler()[anahtar::x_label], QStringLiteral(" Renk"));
    EXPECT_EQ(veriler()[anahtar::y_label], QStringLiteral("Öğrenci İsmi  "));
    const auto satir = kayitli_satir();
    ASSERT_TRUE(satir);
    EXPECT_EQ(satir->baslik, QStringLiteral("  Sınıfımızın Sevdiği Renkler "));
    EXPECT_EQ(satir->x_label, QStringLiteral(" Renk"));
    EXPECT_EQ(satir->y_label, QStringLiteral("Öğrenci İsmi  "));
    EXPECT_EQ(satir->tur, tur_adi(GrafikTuru::siklik));
}

TEST_F(VeriPenceresiTesti, NesneResimleriSecilirKaydedilirVeSekilPenceresindeBirAradaGorunur)
{
    // One reply for each of the three clicks below, in order. The empty one stands for a cancelled
    // picker and must leave the second row's placeholder in place.
    kayit.secilecek_resimler = {QStringLiteral("/resimler/elma.png"), QString(), QStringLiteral("/resimler/muz.jpg")};
    QPointer<VeriPenceresi> p = ac(tur_adi(GrafikTuru::nesne));
    ASSERT_TRUE(p);
    // findChildren() lists the buttons in the order of the rows, so index i is the picture button
    // of row i.
    const auto secim_dugmeleri = p->satir_frame->findChildren<QPushButton*>();
    ASSERT_EQ(secim_dugmeleri.size(), 6);
    QTest::mouseClick(secim_dugmeleri[0], Qt::LeftButton);
    QTest::mouseClick(secim_dugmeleri[1], Qt::LeftButton); // cancelled: stays "Seçilmedi..."
    QTest::mouseClick(secim_dugmeleri[2], Qt::LeftButton);
    // Within a row's box the fields are category, value and picture, which puts the picture at
    // index 2.
    const auto resim_alani = [&](int i) { return secim_dugmeleri[i]->parentWidget()->findChildren<QLineEdit*>().at(2); };
    EXPECT_EQ(resim_alani(0)->text(), QStringLiteral("/resimler/elma.png"));
    EXPECT_EQ(resim_alani(1)->text(), secilmedi);
    EXPECT_EQ(resim_alani(2)->text(), QStringLiteral("/resimler/muz.jpg"));
    yaz(p->satir_listesi[1].e_k, QString()); // Armut and its picture are dropped
    // The ratio is one text and not a list, so its comma and spaces are neither refused nor
    // changed by the save.
    yaz(p->ent_oran, QStringLiteral(" 2,5 "));
    kaydet(p);
    EXPECT_TRUE(kapandi(p));
    // Six rows less the emptied second one leave five items: the two chosen paths followed by the
    // placeholders of rows 4 to 6. The placeholder of the cancelled row is gone with it.
    const QString beklenen = QStringLiteral("/resimler/elma.png,/resimler/muz.jpg,Seçilmedi...,Seçilmedi...,Seçilmedi...");
    EXPECT_EQ(veriler()[anahtar::dosyalar], beklenen);
    EXPECT_EQ(veriler()[anahtar::oran], QStringLiteral(" 2,5 "));

    // The shared picture starts as the whole list, and is saved unchanged unless one is chosen.
    p = ac(tur_adi(GrafikTuru::sekil));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->genel_resim_alani->text(), beklenen);
    kaydet(p);
    EXPECT_TRUE(kapandi(p));
    EXPECT_EQ(veriler()[anahtar::dosyalar], beklenen);

    // The first click is cancelled and must keep the text; the second replaces the whole list with
    // one path, so the pictures chosen for single rows are no longer stored after this save.
    kayit.secilecek_resimler = {QString(), QStringLiteral("C:/Resimler/yıldız.png")};
    p = ac(tur_adi(GrafikTuru::sekil));
    ASSERT_TRUE(p);
    QTest::mouseClick(p->btn_sekil_sec, Qt::LeftButton); // cancelled
    EXPECT_EQ(p->genel_resim_alani->text(), beklenen);
    QTest::mouseClick(p->btn_sekil_sec, Qt::LeftButton);
    EXPECT_EQ(p->genel_resim_alani->text(), QStringLiteral("C:/Resimler/yıldız.png"));
    kaydet(p);
    EXPECT_TRUE(kapandi(p));
    EXPECT_EQ(veriler()[anahtar::dosyalar], QStringLiteral("C:/Resimler/yıldız.png"));
    EXPECT_TRUE(kayit.hatalar.isEmpty());
}

// Pictures are kept as a comma-separated list, so a path with a comma would be read back as two
// items. The refusal comes when the file is picked: the error quotes the path, the field stays
// empty and the window stays open.
TEST_F(VeriPenceresiTesti, VirgulluResimYoluReddedilir)
{
    kayit.secilecek_resimler = {QStringLiteral("/resimler/elma, kırmızı.png")};
    QPointer<VeriPenceresi> p = ac(tur_adi(GrafikTuru::sekil));
    ASSERT_TRUE(p);
    QTest::mouseClick(p->btn_sekil_sec, Qt::LeftButton);
    EXPECT_EQ(p->genel_resim_alani->text(), QString());
    ASSERT_EQ(kayit.hatalar.size(), 1);
    EXPECT_TRUE(kayit.hatalar[0].startsWith(QStringLiteral("Hata|")));
    EXPECT_TRUE(kayit.hatalar[0].contains(QStringLiteral("'/resimler/elma, kırmızı.png'")));
    EXPECT_FALSE(p.isNull());
    p->close();
}

// The lists are kept with commas between the items, so a comma inside a category or a value
// would split it in two at the next opening and shift every later value to the wrong row.
TEST_F(VeriPenceresiTesti, VirgulluKategoriVeDegerReddedilirHicbirSeyYazilmaz)
{
    // `mesajda` holds the parts that the single error must contain. For '7,5' the message can
    // offer '7.5', because swapping the comma gives a number; '1,2,3' is no number either way and
    // gets the general advice. In the last case row 6 appears twice, once for each faulty field,
    // while the added seventh row is fine.
    const struct {
        const char* ad;
        QList<Duzenleme> duzenlemeler;
        QStringList mesajda;
    } durumlar[] = {
        {"decimal comma", {{0, "Ali", "7,5"}, {1, "Ayşe", "4"}, {2, "Can", "6"}},
         {"1. satırın değeri '7,5'", "'7,5' yerine '7.5' yazın"}},
        {"a value that is no number either way", {{3, nullptr, "1,2,3"}},
         {"4. satırın değeri '1,2,3'", "tek bir sayı", "'7.5'"}},
        {"a name with a comma", {{1, " Elma, Armut ", nullptr}},
         {"2. satırın kategorisi 'Elma, Armut'", "virgülsüz"}},
        {"every row is named, in the order of the window", {{5, "Kivi,", "1,5"}, {6, "Ayva", "2"}},
         {"6. satırın kategorisi 'Kivi,'", "6. satırın değeri '1,5'", "'1,5' yerine '1.5' yazın"}},
    };
    // A settings row to compare with: the refusal writes nothing.
    QPointer<VeriPenceresi> p = ac(tur_adi(GrafikTuru::siklik));
    ASSERT_TRUE(p);
    kaydet(p);
    ASSERT_TRUE(kapandi(p));
    // The row saved here is the reference: after every refusal below, the database must still hold
    // exactly these texts.
    const auto onceki_satir = kayitli_satir();
    ASSERT_TRUE(onceki_satir);

    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const GrafikVerileri onceki = veriler();
        kayit.hatalar.clear();
        kayit.bilgiler.clear();
        p = ac(tur_adi(GrafikTuru::nesne));
        ASSERT_TRUE(p);
        // The last case edits index 6, which exists only after one row is added to the six default
        // ones.
        QTest::mouseClick(p->btn_satir_ekle, Qt::LeftButton);
        // The title has a comma on purpose. It must not be reported, and it must still be in the
        // field after the refusal.
        yaz(p->ent_baslik, QStringLiteral("Elma, Armut ve Muz"));
        duzenle(p, d.duzenlemeler);
        // Taken after the edits and before the save, so the comparison below shows that a refused
        // save does not trim or correct what is in the fields.
        const QList<SatirMetni> yazilan = satirlar(p);
        kaydet(p);

        ASSERT_EQ(kayit.hatalar.size(), 1);
        EXPECT_TRUE(kayit.hatalar[0].startsWith(QStringLiteral("Hata|")));
        for (const QString& parca : d.mesajda)
            EXPECT_TRUE(kayit.hatalar[0].contains(parca)) << parca.toStdString() << " yok: " << kayit.hatalar[0].toStdString();
        EXPECT_TRUE(kayit.bilgiler.isEmpty());
        // kapandi() also turns the event loop, so this rules out a close that was only queued by
        // the refused save.
        EXPECT_FALSE(kapandi(p));
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(satirlar(p), yazilan);
        EXPECT_EQ(p->ent_baslik->text(), QStringLiteral("Elma, Armut ve Muz"));
        EXPECT_EQ(veriler(), onceki);
        const auto satir = kayitli_satir();
        ASSERT_TRUE(satir);
        EXPECT_EQ(satir->baslik, onceki_satir->baslik);
        EXPECT_EQ(satir->kategoriler, onceki_satir->kategoriler);
        EXPECT_EQ(satir->degerler, onceki_satir->degerler);
        EXPECT_EQ(satir->tur, onceki_satir->tur);
        p->close();
        EXPECT_TRUE(kapandi(p));
    }

    // Mended as the message says, the same rows save; a comma in a row without a category,
    // which the save drops, and commas in the title and captions, which are kept whole, are fine.
    kayit.hatalar.clear();
    p = ac(tur_adi(GrafikTuru::siklik));
    ASSERT_TRUE(p);
    // Row 3 loses its category but gets the value "2,5"; the save drops the row before its comma
    // could matter. What remains is "Ali,Elma ve Armut,Çilek,Kivi,Karpuz" with "7.5,8,10,5,9".
    yaz(p->satir_listesi[0].e_k, QStringLiteral("Ali"));
    yaz(p->satir_listesi[0].e_v, QStringLiteral("7.5"));
    yaz(p->satir_listesi[1].e_k, QStringLiteral("Elma ve Armut"));
    yaz(p->satir_listesi[2].e_k, QString());
    yaz(p->satir_listesi[2].e_v, QStringLiteral("2,5"));
    yaz(p->ent_baslik, QStringLiteral("Notlar, 1. dönem"));
    yaz(p->ent_x_label, QStringLiteral("Ad, soyad"));
    kaydet(p);
    EXPECT_TRUE(kapandi(p));
    EXPECT_TRUE(kayit.hatalar.isEmpty()) << kayit.hatalar.join(QLatin1Char('\n')).toStdString();
    const auto satir = kayitli_satir();
    ASSERT_TRUE(satir);
    EXPECT_EQ(satir->kategoriler, QStringLiteral("Ali,Elma ve Armut,Çilek,Kivi,Karpuz"));
    EXPECT_EQ(satir->degerler, QStringLiteral("7.5,8,10,5,9"));
    EXPECT_EQ(satir->baslik, QStringLiteral("Notlar, 1. dönem"));
    EXPECT_EQ(satir->x_label, QStringLiteral("Ad, soyad"));

    // Opened again, every row holds what was typed in it.
    p = ac(tur_adi(GrafikTuru::siklik));
    ASSERT_TRUE(p);
    EXPECT_EQ(satirlar(p).mid(0, 2), QList<SatirMetni>({S("Ali", "7.5", ""), S("Elma ve Armut", "8")}));
    p->close();
    EXPECT_TRUE(kapandi(p));
}

TEST_F(VeriPenceresiTesti, OranYalnizcaGrafikTurlerindeKaydedilirTablolarDosyalaraDokunmaz)
{
    // Each kind starts from ratio 3 and the pictures "a.png,b.png". Kinds with a ratio field store
    // what was typed, even "abc" or nothing, since the save does not check it; the others keep 3.
    // Only the object chart rewrites the pictures, one item for each of its six rows, so its two
    // paths are followed by four placeholders.
    const struct {
        QString tur;
        const char* yazilan_oran; // nullptr: no ratio field
        const char* beklenen_oran;
        const char* beklenen_dosyalar;
    } turler[] = {
        {tur_adi(GrafikTuru::sutun), "5", "5", "a.png,b.png"},
        {tur_adi(GrafikTuru::cetele), nullptr, "3", "a.png,b.png"},
        {tur_adi(GrafikTuru::siklik), nullptr, "3", "a.png,b.png"},
        {tur_adi(GrafikTuru::sekil), "abc", "abc", "a.png,b.png"},
        {tur_adi(GrafikTuru::nesne), "", "", "a.png,b.png,Seçilmedi...,Seçilmedi...,Seçilmedi...,Seçilmedi..."},
        // Stored kinds that are none of the five keep the pictures, and their text in the row.
        {QStringLiteral("Pasta Grafiği"), "4", "4", "a.png,b.png"},
        {QStringLiteral("Nesne Tablosu"), nullptr, "3", "a.png,b.png"},
        {QString(), nullptr, "3", "a.png,b.png"},
    };
    for (const auto& t : turler) {
        SCOPED_TRACE(t.tur.toStdString());
        // Seeded again in every round, because the rounds before have stored their own ratio and,
        // for the object chart, a longer picture list.
        veriler()[anahtar::oran] = QStringLiteral("3");
        veriler()[anahtar::dosyalar] = QStringLiteral("a.png,b.png");
        QPointer<VeriPenceresi> p = ac(t.tur);
        ASSERT_TRUE(p);
        // A null yazilan_oran doubles as the expectation that there is no ratio field. ASSERT is
        // needed, since the typing below would otherwise build its text from that null pointer.
        ASSERT_EQ(p->ent_oran != nullptr, t.yazilan_oran != nullptr);
        if (p->ent_oran) {
            EXPECT_EQ(p->ent_oran->text(), QStringLiteral("3"));
            yaz(p->ent_oran, QString::fromUtf8(t.yazilan_oran));
        }
        kaydet(p);
        EXPECT_TRUE(kapandi(p));
        EXPECT_EQ(veriler()[anahtar::oran], QString::fromUtf8(t.beklenen_oran));
        EXPECT_EQ(veriler()[anahtar::dosyalar], QString::fromUtf8(t.beklenen_dosyalar));
        const auto satir = kayitli_satir();
        ASSERT_TRUE(satir);
        EXPECT_EQ(satir->tur, t.tur);
    }
}

// The question in the recorder's "title|text" form, shared by the tests that leave a window with
// unsaved edits.
const QString kapatma_sorusu = QStringLiteral("Uyarı|Değişiklikler kaydedilmedi. Kaydetmeden kapatılsın mı?");

// Closing without saving asks only when a save would store something new; "Hayır" keeps the
// window with every field, "Evet" closes it and changes nothing.
TEST_F(VeriPenceresiTesti, KaydetmedenKapatmakSorarVeHicbirSeyiDegistirmez)
{
    const GrafikVerileri onceki = veriler();
    // `duzenle` makes the edit and `soru` tells whether closing must then ask. What counts is the
    // difference in what a save would store, not whether a key was pressed.
    const struct {
        const char* ad;
        std::function<void(VeriPenceresi*)> duzenle;
        bool soru;
    } durumlar[] = {
        {"hic dokunulmadi", [](VeriPenceresi*) {}, false},
        {"bos satir eklendi, yazilip geri alindi",
         [](VeriPenceresi* p) {
             // Four actions that change nothing in the end: a blank row is dropped by the save,
             // the title is typed back to its old text, and " 8 " is stored as the 8 that was
             // there.
             QTest::mouseClick(p->btn_satir_ekle, Qt::LeftButton);
             yaz(p->ent_baslik, QStringLiteral("Yeni"));
             yaz(p->ent_baslik, QStringLiteral("Sevilen Meyveler"));
             yaz(p->satir_listesi[1].e_v, QStringLiteral(" 8 ")); // saved trimmed: the same
         },
         false},
        {"baslik", [](VeriPenceresi* p) { yaz(p->ent_baslik, QStringLiteral("Yeni")); }, true},
        {"kategori", [](VeriPenceresi* p) { yaz(p->satir_listesi[0].e_k, QStringLiteral("Ayva")); }, true},
        {"eklenen satira deger", [](VeriPenceresi* p) {
             QTest::mouseClick(p->btn_satir_ekle, Qt::LeftButton);
             // Index 6 is the row just added to the six default ones. A category alone is enough
             // to make it count as a change, because the save would store it with the value 0.
             yaz(p->satir_listesi[6].e_k, QStringLiteral("Ayva"));
         }, true},
        {"oran", [](VeriPenceresi* p) { yaz(p->ent_oran, QStringLiteral("4")); }, true},
        {"secilen resim", [](VeriPenceresi* p) {
             QTest::mouseClick(p->satir_frame->findChild<QPushButton*>(), Qt::LeftButton);
         }, true},
    };
    for (const auto& d : durumlar) {
        // Esc and the window's close button must lead to the same question and the same outcome,
        // so each case runs once with either.
        for (const bool escape_ile : {false, true}) {
            SCOPED_TRACE(std::string(d.ad) + (escape_ile ? ", Esc" : ", pencere kapatma dugmesi"));
            // Refilled in every round, because the case that picks a picture uses up the reply.
            kayit.secilecek_resimler = {QStringLiteral("/resimler/elma.png")};
            QPointer<VeriPenceresi> p = ac(tur_adi(GrafikTuru::nesne));
            ASSERT_TRUE(p);
            d.duzenle(p);
            const QList<SatirMetni> yazilan = satirlar(p);
            const QString baslik = p->ent_baslik->text();
            const auto kapat = [&] {
                if (escape_ile)
                    QTest::keyClick(p->ent_baslik, Qt::Key_Escape);
                else
                    p->close();
            };
            kayit.sorular.clear();
            if (d.soru) {
                // "Hayır" first: the window must survive with its rows and title as typed. The
                // second attempt is answered "Evet" and must ask again, so two questions are
                // recorded in all.
                kayit.cevaplar = {false};
                kapat();
                EXPECT_EQ(kayit.sorular, QStringList{kapatma_sorusu});
                EXPECT_FALSE(kapandi(p)) << "\"Hayır\" keeps the window";
                EXPECT_TRUE(p->isVisible());
                EXPECT_EQ(satirlar(p), yazilan);
                EXPECT_EQ(p->ent_baslik->text(), baslik);
                kayit.cevaplar = {true};
                kapat();
                EXPECT_EQ(kayit.sorular.size(), 2);
            } else {
                kapat();
                EXPECT_TRUE(kayit.sorular.isEmpty());
            }
            EXPECT_TRUE(kapandi(p));
            EXPECT_EQ(veriler(), onceki);
            // No round saves, so the settings table must still be empty at the end of each.
            EXPECT_FALSE(kayitli_satir());
            EXPECT_TRUE(kayit.bilgiler.isEmpty());
        }
    }
}

// A save that does not reach the database changes nothing but says so: the record keeps what
// is stored, so the pictures never show texts that the next start would not find, and the
// window keeps what was typed, so the teacher can save again or leave knowingly.
TEST_F(VeriPenceresiTesti, KilitliVeritabaniHataGosterirKayitDegismezPencereAcikKalirYenidenKaydedilir)
{
    const GrafikVerileri onceki = veriler();
    QPointer<VeriPenceresi> p = ac(tur_adi(GrafikTuru::nesne));
    ASSERT_TRUE(p);
    yaz(p->ent_baslik, QStringLiteral("Kitaplar"));
    yaz(p->satir_listesi[2].e_v, QStringLiteral("abc"));
    yaz(p->satir_listesi[4].e_k, QString());
    yaz(p->ent_oran, QStringLiteral("2"));

    // A second connection to the same file, opened by its full path. BEGIN EXCLUSIVE holds the
    // write lock until the COMMIT below, so the window's own connection cannot store anything in
    // between.
    SQLite::Database kilit(klasor.yol(veritabani_dosyasi).toStdString(), SQLite::OPEN_READWRITE);
    kilit.exec("BEGIN EXCLUSIVE");
    kaydet(p);
    ASSERT_EQ(kayit.hatalar.size(), 1);
    EXPECT_TRUE(kayit.hatalar[0].startsWith(QStringLiteral("Hata|")));
    EXPECT_TRUE(kayit.hatalar[0].contains(veritabani_dosyasi));
    EXPECT_TRUE(kayit.hatalar[0].contains(QStringLiteral("Hiçbir değişiklik kaydedilmedi.")));
    EXPECT_TRUE(kayit.hatalar[0].contains(QStringLiteral("Pencere, yazdıklarınızla birlikte açık kalıyor")));
    EXPECT_TRUE(kayit.bilgiler.isEmpty());
    EXPECT_FALSE(kapandi(p));
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->ent_baslik->text(), QStringLiteral("Kitaplar"));
    EXPECT_EQ(p->satir_listesi[2].e_v->text(), QStringLiteral("abc"));
    EXPECT_EQ(p->satir_listesi[4].e_k->text(), QString());
    EXPECT_EQ(p->ent_oran->text(), QStringLiteral("2"));
    EXPECT_EQ(p->satir_listesi.size(), 6u);
    EXPECT_EQ(veriler(), onceki);

    // Leaving now asks, since nothing typed is stored; "Hayır" goes back to the fields.
    kayit.cevaplar = {false};
    QTest::keyClick(p->ent_baslik, Qt::Key_Escape);
    EXPECT_EQ(kayit.sorular, QStringList{kapatma_sorusu});
    EXPECT_FALSE(kapandi(p));

    // A second failure must behave like the first: one more error, the record untouched, and the
    // window ready for another try.
    kaydet(p); // still locked: the same again
    EXPECT_EQ(kayit.hatalar.size(), 2);
    EXPECT_EQ(veriler(), onceki);
    // The COMMIT writes nothing and only releases the lock. The settings table is read after it,
    // since an exclusive lock can keep readers out as well.
    kilit.exec("COMMIT");
    EXPECT_FALSE(kayitli_satir());

    kaydet(p);
    EXPECT_TRUE(kapandi(p));
    EXPECT_EQ(kayit.hatalar.size(), 2);
    EXPECT_EQ(kayit.bilgiler.size(), 1);
    EXPECT_EQ(kayit.sorular.size(), 1) << "a save closes without asking";
    EXPECT_EQ(veriler()[anahtar::baslik], QStringLiteral("Kitaplar"));
    EXPECT_EQ(veriler()[anahtar::oran], QStringLiteral("2"));
    const auto satir = kayitli_satir();
    ASSERT_TRUE(satir);
    EXPECT_EQ(satir->baslik, QStringLiteral("Kitaplar"));
    // The row whose category was cleared, Kivi with 5, is missing from both lists, and "abc" is
    // stored as typed. The edits made before the lock therefore survived two failed saves.
    EXPECT_EQ(satir->kategoriler, QStringLiteral("Elma,Armut,Muz,Çilek,Karpuz"));
    EXPECT_EQ(satir->degerler, QStringLiteral("6,8,abc,10,9"));
}

// Presses a button as a screen reader or an automation tool does, through the accessibility
// interface, which reaches windows that a modal box blocks for the mouse and keyboard. The
// button clicks on a short timer, so this waits for it.
void erisimle_bas(QWidget* dugme)
{
    // The ASSERT macros here leave only this helper and not the calling test, so the caller goes
    // on after a failure.
    QAccessibleInterface* arayuz = QAccessible::queryAccessibleInterface(dugme);
    ASSERT_TRUE(arayuz);
    ASSERT_TRUE(arayuz->actionInterface());
    EXPECT_TRUE(arayuz->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    arayuz->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The wait has to outlast the button's click timer. It also runs the event loop, so the click
    // and its consequences, possibly the deletion of the window, have happened when this returns.
    QTest::qWait(400);
}

// The real file dialog and the real error boxes, each run modally over the window: every press
// that reaches the window behind the box (save, add a row, another picture) does nothing, and
// the box, the window and what was typed are all still there when the box closes.
TEST_F(VeriPenceresiTesti, KutuAcikkenArkadakiPencereninDugmeleriIslemez)
{
    // The program's real handlers. Each case puts in only the one it needs; the others stay with
    // the recorder, so a press that got through by mistake would be recorded and not open another
    // real box.
    const Etkilesim gercek = GrafikUygulamasi::varsayilan_etkilesim();
    // `kutuyu_ac` blocks until its box is closed, because the box runs its own event loop;
    // `kutu_sinifi` is the Qt class that the box must inherit from.
    const struct {
        const char* ad;
        std::function<void(VeriPenceresi*)> kutuyu_ac;
        const char* kutu_sinifi;
    } durumlar[] = {
        {"dosya secici", [&](VeriPenceresi* p) {
             uyg->etkilesim.resim_sec = gercek.resim_sec;
             QTest::mouseClick(p->satir_frame->findChild<QPushButton*>(), Qt::LeftButton);
         }, "QFileDialog"},
        {"tablo dosyasi secici", [&](VeriPenceresi* p) {
             uyg->etkilesim.tablo_sec = gercek.tablo_sec;
             QTest::mouseClick(p->btn_dosyadan_aktar, Qt::LeftButton);
         }, "QFileDialog"},
        {"CSV olmayan dosya", [&](VeriPenceresi* p) {
             uyg->etkilesim.hata = gercek.hata;
             // Put in front of the table file already waiting in the list, so that this import
             // takes the refused file and the good one stays ready for a stray press behind the
             // box.
             kayit.secilecek_tablolar.prepend(dosya_yaz(QStringLiteral("notlar.xlsx"), QByteArray("PK\x03\x04", 4)));
             QTest::mouseClick(p->btn_dosyadan_aktar, Qt::LeftButton);
         }, "QMessageBox"},
        {"virgullu resim yolu", [&](VeriPenceresi* p) {
             uyg->etkilesim.hata = gercek.hata;
             kayit.secilecek_resimler = {QStringLiteral("/resimler/elma, kırmızı.png")};
             QTest::mouseClick(p->satir_frame->findChild<QPushButton*>(), Qt::LeftButton);
         }, "QMessageBox"},
        {"virgullu deger", [&](VeriPenceresi* p) {
             uyg->etkilesim.hata = gercek.hata;
             yaz(p->satir_listesi[1].e_v, QStringLiteral("7,5"));
             kaydet(p);
         }, "QMessageBox"},
        {"kaydetmeden kapatma sorusu", [&](VeriPenceresi* p) {
             uyg->etkilesim.soru = gercek.soru;
             // The title typed before this step is unsaved, so closing asks. The Esc sent to the
             // box later must leave the window open.
             p->close();
         }, "QMessageBox"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The case before has swapped one handler for a real one, so all are set back to the
        // recorder, and the recorder is emptied of old messages and replies.
        uyg->etkilesim = kayit.etkilesim();
        kayit = KayitliEtkilesim();
        // What the import would bring if a press reached it behind the box.
        kayit.secilecek_tablolar = {dosya_yaz(QStringLiteral("tablo.csv"), "Ayva;3\nNar;4\n")};
        const GrafikVerileri onceki = veriler();
        QPointer<VeriPenceresi> p = ac(tur_adi(GrafikTuru::nesne));
        ASSERT_TRUE(p);
        yaz(p->ent_baslik, QStringLiteral("Yeni Başlık"));
        // Filled from inside the timer and not here, because some cases type into a field while
        // they bring up the box.
        QList<SatirMetni> yazilan;

        // From inside the box's own event loop: press, look, then close the box.
        bool kutu_goruldu = false;
        QTimer bekleyici;
        // The timer is the only code of this test that runs while the box is open. It polls every
        // 10 ms and skips the data window itself, which is application-modal too and therefore
        // counts as the active modal widget until the box appears.
        QObject::connect(&bekleyici, &QTimer::timeout, [&] {
            QPointer<QWidget> kutu = QApplication::activeModalWidget();
            if (!kutu || kutu.data() == p.data() || kutu_goruldu)
                return;
            // Stopped before the presses, because each of them waits in a nested event loop in
            // which this timer would fire again.
            bekleyici.stop();
            EXPECT_TRUE(kutu->inherits(d.kutu_sinifi)) << kutu->metaObject()->className();
            kutu_goruldu = true;
            yazilan = satirlar(p);
            erisimle_bas(p->btn_kaydet);
            erisimle_bas(p->btn_satir_ekle);
            erisimle_bas(p->btn_dosyadan_aktar);
            // Index 2 is the picture button of the third row, a different one from the first row's
            // button that opens the picker in some cases.
            erisimle_bas(p->satir_frame->findChildren<QPushButton*>().at(2));
            EXPECT_FALSE(p.isNull()) << "the window was deleted under its box";
            EXPECT_TRUE(kutu && kutu->isVisible());
            // Had a press reached the window, a new picker or message would now be the active
            // modal widget. The save, the added row and the import are ruled out by the checks
            // below.
            EXPECT_EQ(QApplication::activeModalWidget(), kutu.data()) << "no second box or dialog";
            EXPECT_EQ(p->satir_listesi.size(), 6u);
            EXPECT_TRUE(kayit.bilgiler.isEmpty());
            EXPECT_EQ(veriler(), onceki);
            // Both ways dismiss the box without accepting anything: Esc for a message box,
            // reject() for the file dialog, so no file is taken.
            if (auto* mesaj = qobject_cast<QMessageBox*>(kutu.data()))
                QTest::keyClick(mesaj, Qt::Key_Escape);
            else
                qobject_cast<QDialog*>(kutu.data())->reject();
        });
        bekleyici.start(10);
        d.kutuyu_ac(p);
        // Stops the polling also when no box came up; kutu_goruldu is then still false and the
        // next check fails.
        bekleyici.stop();
        EXPECT_TRUE(kutu_goruldu);
        EXPECT_FALSE(kapandi(p));
        EXPECT_EQ(QApplication::activeModalWidget(), p.data());
        EXPECT_EQ(satirlar(p), yazilan);
        EXPECT_EQ(p->ent_baslik->text(), QStringLiteral("Yeni Başlık"));
        EXPECT_EQ(veriler(), onceki);
        EXPECT_FALSE(kayitli_satir());

        // Once the box is gone the window answers again.
        uyg->etkilesim = kayit.etkilesim();
        // One case left "7,5" in this field, which the save refuses, so the value is set back to 8
        // for all cases. The press that follows uses the same helper as those behind the box,
        // which shows that it does work on an unblocked window.
        yaz(p->satir_listesi[1].e_v, QStringLiteral("8"));
        erisimle_bas(p->btn_kaydet);
        EXPECT_TRUE(kapandi(p));
        EXPECT_EQ(veriler()[anahtar::baslik], QStringLiteral("Yeni Başlık"));
        const auto satir = kayitli_satir();
        ASSERT_TRUE(satir);
        EXPECT_EQ(satir->baslik, QStringLiteral("Yeni Başlık"));
        // Undoes this case's save in memory and in the database; the next case expects the default
        // record and an empty settings table.
        veriler() = onceki;
        SQLite::Database(veritabani_dosyasi.toStdString(), SQLite::OPEN_READWRITE).exec("DELETE FROM grafik_ayarlari");
    }
}

// A screen reader names each field by its row, since every row's labels are the same.
TEST_F(VeriPenceresiTesti, SatirAlanlariEkranOkuyucuyaSatirlariylaAdlanir)
{
    // Yields "(yok)" for a widget without an accessible interface, so that the comparison fails
    // with readable text and no null pointer is used.
    const auto ad = [](QWidget* w) {
        QAccessibleInterface* arayuz = QAccessible::queryAccessibleInterface(w);
        return arayuz ? arayuz->text(QAccessible::Name) : QStringLiteral("(yok)");
    };
    for (const QString& tur : {tur_adi(GrafikTuru::nesne), tur_adi(GrafikTuru::siklik)}) {
        SCOPED_TRACE(tur.toStdString());
        QPointer<VeriPenceresi> p = ac(tur);
        ASSERT_TRUE(p);
        // Adds a seventh row, so the names are checked on a row created by the button as well as
        // on those built when the window opened.
        QTest::mouseClick(p->btn_satir_ekle, Qt::LeftButton);
        ASSERT_EQ(p->satir_listesi.size(), 7u);
        for (std::size_t i = 0; i < p->satir_listesi.size(); ++i) {
            const Satir& s = p->satir_listesi[i];
            const QString n = QString::number(i + 1);
            EXPECT_EQ(ad(s.e_k), n + QStringLiteral(". satır, Kategori"));
            EXPECT_EQ(ad(s.e_v), n + QStringLiteral(". satır, Değer"));
            // Category, value and, for the object chart, picture field and button share one parent
            // widget per row; searching in it finds the parts of this row only.
            QWidget* satir_kutusu = s.e_k->parentWidget();
            const auto alanlar = satir_kutusu->findChildren<QLineEdit*>();
            auto* sec = satir_kutusu->findChild<QPushButton*>();
            if (tur == tur_adi(GrafikTuru::nesne)) {
                ASSERT_EQ(alanlar.size(), 3);
                ASSERT_TRUE(sec);
                EXPECT_EQ(ad(alanlar[2]), n + QStringLiteral(". satır, Resim"));
                EXPECT_EQ(ad(sec), n + QStringLiteral(". satırın resmini seç"));
                EXPECT_EQ(sec->text(), QStringLiteral("Seç"));
            } else {
                EXPECT_EQ(alanlar.size(), 2);
                EXPECT_FALSE(sec);
            }
            // What the eye reads stays as it was.
            QStringList etiketler;
            for (QLabel* e : satir_kutusu->findChildren<QLabel*>())
                etiketler << e->text();
            const QStringList beklenen = tur == tur_adi(GrafikTuru::nesne)
                ? QStringList{QStringLiteral("Kategori:"), QStringLiteral("Değer:"), QStringLiteral("Resim:")}
                : QStringList{QStringLiteral("Kategori:"), QStringLiteral("Değer:")};
            EXPECT_EQ(etiketler, beklenen);
        }
        p->close();
        EXPECT_TRUE(kapandi(p));
    }
}

// The widgets that Tab visits, in order, starting at the title.
QList<QWidget*> sekme_sirasi(VeriPenceresi* p)
{
    // Qt's focus chain is a ring through all widgets of the window, so the walk ends when it is
    // back at the title. Widgets that Tab skips are in the ring too and are filtered out: those
    // without tab focus, hidden ones and disabled ones. A disabled button is thus missing from the
    // result.
    QList<QWidget*> sira;
    QWidget* w = p->ent_baslik;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(p) && w->isEnabled())
            sira << w;
        w = w->nextInFocusChain();
    } while (w != p->ent_baslik);
    return sira;
}

TEST_F(VeriPenceresiTesti, EklenenSatirlarKaydirmaAlanindaVeSekmeSirasindaYeriniAlir)
{
    for (const QString& tur : {tur_adi(GrafikTuru::nesne), tur_adi(GrafikTuru::sekil), tur_adi(GrafikTuru::cetele)}) {
        SCOPED_TRACE(tur.toStdString());
        QPointer<VeriPenceresi> p = ac(tur);
        ASSERT_TRUE(p);
        // Six default rows and fourteen added ones make 20, more than the visible area holds, so
        // the scrolling has something to show.
        for (int i = 0; i < 14; ++i)
            QTest::mouseClick(p->btn_satir_ekle, Qt::LeftButton);
        // Lets the layout settle; heights and scroll range are measured below and would otherwise
        // be those from before the rows were added.
        QCoreApplication::processEvents();
        ASSERT_EQ(p->satir_listesi.size(), 20u);
        const Satir& son = p->satir_listesi.back();
        EXPECT_EQ(SatirMetni({son.e_k->text(), son.e_v->text(), son.v_yol.metin()}), S("", ""));
        // The window's own focus widget: set whether or not the X server has activated it yet.
        EXPECT_EQ(p->focusWidget(), son.e_k);

        // The scroll range reaches the last row.
        QScrollBar* kaydirma = p->tuval->verticalScrollBar();
        EXPECT_EQ(p->satir_frame->height(), p->satir_frame->sizeHint().height());
        EXPECT_GT(kaydirma->maximum(), 0);
        // The largest scroll position is the height of the rows minus the visible height. A
        // smaller one would leave the last row out of reach, a larger one would scroll into empty
        // space.
        EXPECT_EQ(kaydirma->maximum(), p->satir_frame->height() - p->tuval->viewport()->height());
        // The position is taken relative to the viewport and so includes the scrolling: the check
        // that follows holds only if adding a row also scrolled it into view.
        const QRect son_satir(son.e_k->parentWidget()->mapTo(p->tuval->viewport(), QPoint()),
                              son.e_k->parentWidget()->size());
        EXPECT_TRUE(p->tuval->viewport()->rect().contains(son_satir)) << son_satir.y();

        // Tab goes from the title through every row, the added ones included, to the save button.
        QList<QWidget*> beklenen{p->ent_baslik, p->ent_x_label, p->ent_y_label};
        if (p->f_sekil)
            beklenen << p->genel_resim_alani << p->btn_sekil_sec;
        for (const Satir& s : p->satir_listesi) {
            beklenen << s.e_k << s.e_v;
            if (tur == tur_adi(GrafikTuru::nesne)) {
                // The object chart's rows have two more stops, the read-only picture field and its
                // button, and both come before the next row's category.
                const auto alanlar = s.e_k->parentWidget()->findChildren<QLineEdit*>();
                ASSERT_EQ(alanlar.size(), 3);
                beklenen << alanlar[2] << s.e_k->parentWidget()->findChild<QPushButton*>();
            }
        }
        beklenen << p->btn_satir_ekle << p->btn_grup_ekle << p->btn_dosyadan_aktar;
        if (p->ent_oran)
            beklenen << p->ent_oran;
        beklenen << p->btn_kaydet;
        EXPECT_EQ(sekme_sirasi(p), beklenen);

        // Each field is announced by the label before it.
        QMap<QString, QWidget*> etiketler;
        // Each row repeats the same label texts, so only the first label of a text is kept, which
        // is the one in row 1.
        for (QLabel* e : p->findChildren<QLabel*>())
            if (e->buddy() && !etiketler.contains(e->text()))
                etiketler[e->text()] = e->buddy();
        EXPECT_EQ(etiketler.value(QStringLiteral("Grafik Başlığı:")), p->ent_baslik);
        EXPECT_EQ(etiketler.value(QStringLiteral("Yatay Eksen (X):")), p->ent_x_label);
        EXPECT_EQ(etiketler.value(QStringLiteral("Dikey Eksen (Y):")), p->ent_y_label);
        EXPECT_EQ(etiketler.value(QStringLiteral("Kategori:")), p->satir_listesi[0].e_k);
        EXPECT_EQ(etiketler.value(QStringLiteral("Değer:")), p->satir_listesi[0].e_v);
        // For the tally chart there is no such label and no ratio field; value() then gives a null
        // pointer, which equals the null ent_oran.
        EXPECT_EQ(etiketler.value(QStringLiteral("Her Şekil Kaç Birimi Temsil Ediyor?:")), p->ent_oran);
        EXPECT_EQ(etiketler.contains(QStringLiteral("Resim:")), tur == tur_adi(GrafikTuru::nesne));
        EXPECT_TRUE(p->btn_kaydet->isDefault());
        p->close();
        EXPECT_TRUE(kapandi(p));
    }
}

// An action of a field's standard menu, by QLineEdit's word for it.
QAction* menu_eylemi(QMenu* menu, const char* sozcuk)
{
    // An action's text can carry its shortcut after a tab, so only the part before the tab is
    // compared. The word goes through QLineEdit's own translation, so the match also holds when
    // Qt's menus are translated. Returns nullptr if the menu has no such action.
    for (QAction* eylem : menu->actions())
        if (eylem->text().section(u'\t', 0, 0) == QLineEdit::tr(sozcuk))
            return eylem;
    return nullptr;
}

// The ways a field takes a paste: the keys, the context menu's "Yapıştır", the middle button.
enum class YapistirmaYolu { ctrl_v, shift_insert, menu, orta_dugme };

// Puts `metin` where the way pastes from (the clipboard, or the selection for the middle button)
// and pastes it into `alan` that way.
void yapistir(QLineEdit* alan, const QString& metin, YapistirmaYolu yol = YapistirmaYolu::ctrl_v)
{
    QClipboard* pano = QGuiApplication::clipboard();
    // The middle button pastes from the selection and not from the clipboard, so the text has to
    // go to the buffer that the tested way reads.
    pano->setText(metin, yol == YapistirmaYolu::orta_dugme ? QClipboard::Selection : QClipboard::Clipboard);
    alan->setFocus();
    switch (yol) {
    case YapistirmaYolu::ctrl_v:
        QTest::keyClick(alan, Qt::Key_V, Qt::ControlModifier);
        break;
    case YapistirmaYolu::shift_insert:
        QTest::keyClick(alan, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case YapistirmaYolu::menu: {
        // A menu from an earlier call may still be waiting for its deletion. It has to go first,
        // or findChild() could return the old menu instead of the one opened here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QContextMenuEvent istek(QContextMenuEvent::Mouse, QPoint(5, 5), alan->mapToGlobal(QPoint(5, 5)));
        // The event is sent straight to the field, which creates its menu as a child and shows it
        // without blocking, so the action can be triggered from here.
        QApplication::sendEvent(alan, &istek);
        auto* menu = alan->findChild<QMenu*>();
        ASSERT_TRUE(menu);
        QAction* eylem = menu_eylemi(menu, "&Paste");
        ASSERT_TRUE(eylem);
        EXPECT_TRUE(eylem->isEnabled());
        eylem->trigger();
        menu->close();
        break;
    }
    case YapistirmaYolu::orta_dugme:
        // Only some platforms, such as X11, have a selection buffer; elsewhere this way of pasting
        // cannot be tested and fails here.
        ASSERT_TRUE(pano->supportsSelection());
        QTest::mouseClick(alan, Qt::MiddleButton, {}, QPoint(5, 5));
        break;
    }
}

// A block of cells pasted into a row's field fills the fields from there rightwards and down;
// every other field keeps what it had.
TEST_F(VeriPenceresiTesti, YapistirilanHucrelerSatirlariVeEksenAdlariniDoldurur)
{
    const QList<SatirMetni> varsayilan{S("Elma", "6", ""), S("Armut", "8"), S("Muz", "12"),
                                       S("Çilek", "10"), S("Kivi", "5"), S("Karpuz", "9")};
    // Builds an expectation from the six default rows: an index below the current size replaces
    // that row, a higher one appends. Index 6 therefore adds a seventh row, and appended rows have
    // to be listed in order.
    const auto degisik = [&](QList<std::pair<int, SatirMetni>> satirlar) {
        QList<SatirMetni> sonuc = varsayilan;
        for (const auto& [i, satir] : satirlar) {
            if (i < sonuc.size())
                sonuc[i] = satir;
            else
                sonuc << satir;
        }
        return sonuc;
    };
    // `satir` and `deger_alani` choose the field pasted into. A first line whose value cell is no
    // number, followed by lines with numbers, is a header and goes to the captions. Numbers are
    // normalised: "7,5" becomes 7.5 and "1.234,5" becomes 1234.5, while "1,2,3" stays as it is.
    // Empty cells clear their field, as in row 4 of the third case, and columns beyond the value
    // are ignored.
    const struct {
        const char* ad;
        int satir;
        bool deger_alani;
        const char* pano;
        QList<SatirMetni> beklenen;
        const char* x_label;
        const char* y_label;
    } durumlar[] = {
        {"sekmeler ve satirlar kategoriye", 1, false, "Ayva\t3\nNar\t4",
         degisik({{1, S("Ayva", "3")}, {2, S("Nar", "4")}}), "Meyve Adı", "Sayı"},
        {"baslik, ondalik virgul, binlik nokta", 0, false, "Meyve\tKilogram\nAyva\t7,5\nNar\t1.234,5\n",
         degisik({{0, S("Ayva", "7.5", "")}, {1, S("Nar", "1234.5")}}), "Meyve", "Kilogram"},
        {"bos hucreler, fazla sutunlar", 2, false, "Ayva\t\tnot\n\t5\tx\n",
         degisik({{2, S("Ayva", "")}, {3, S("", "5")}}), "Meyve Adı", "Sayı"},
        {"deger alanina, satir eklenir", 4, true, "7,5\n8\n9\n",
         degisik({{4, S("Kivi", "7.5")}, {5, S("Karpuz", "8")}, {6, S("", "9")}}), "Meyve Adı", "Sayı"},
        {"deger alanina baslikla", 0, true, "Kilogram\n1,5\n2\n",
         degisik({{0, S("Elma", "1.5", "")}, {1, S("Armut", "2")}}), "Meyve Adı", "Kilogram"},
        {"tek hucre", 2, true, "7,5\r\n", degisik({{2, S("Muz", "7.5")}}), "Meyve Adı", "Sayı"},
        {"sayi olmayan hucre oldugu gibi", 0, false, "Elma\t1,2,3\n", degisik({{0, S("Elma", "1,2,3", "")}}),
         "Meyve Adı", "Sayı"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QPointer<VeriPenceresi> p = ac(tur_adi(GrafikTuru::siklik));
        ASSERT_TRUE(p);
        const Satir& satir = p->satir_listesi.at(std::size_t(d.satir));
        // The field is fetched before the paste, because the paste may add rows to satir_listesi
        // and `satir` is a reference into it.
        QLineEdit* alan = d.deger_alani ? satir.e_v : satir.e_k;
        yapistir(alan, QString::fromUtf8(d.pano));
        EXPECT_EQ(satirlar(p), d.beklenen);
        EXPECT_EQ(p->ent_x_label->text(), QString::fromUtf8(d.x_label));
        EXPECT_EQ(p->ent_y_label->text(), QString::fromUtf8(d.y_label));
        EXPECT_EQ(p->focusWidget(), alan);
        kaydet(p);
        // "1,2,3" is placed unchanged and stopped by the save, so this case leaves the window by
        // discarding the edits. The recorder is emptied for the checks shared with the other
        // cases.
        if (QString::fromUtf8(d.pano).contains(QStringLiteral("1,2,3"))) {
            // The save tells about a cell that is no number, as about a typed one.
            ASSERT_EQ(kayit.hatalar.size(), 1);
            EXPECT_TRUE(kayit.hatalar[0].contains(QStringLiteral("1. satırın değeri '1,2,3'"))) << kayit.hatalar[0].toStdString();
            kayit.hatalar.clear();
            kayit.cevaplar = {true};
            p->close();
        }
        EXPECT_TRUE(kapandi(p));
        EXPECT_TRUE(kayit.hatalar.isEmpty());
        veriler() = varsayilan_veriler();
    }

    // Text without a tab or a line break is an ordinary paste: over the selection, at the cursor.
    QPointer<VeriPenceresi> p = ac(tur_adi(GrafikTuru::siklik));
    ASSERT_TRUE(p);
    p->satir_listesi[2].e_v->setFocus();
    // End moves the cursor behind the 12 and drops a selection, so the pasted text is appended: 12
    // and "7,5" give "127,5". The comma stays, since only a block has its numbers rewritten.
    QTest::keyClick(p->satir_listesi[2].e_v, Qt::Key_End);
    yapistir(p->satir_listesi[2].e_v, QStringLiteral("7,5"));
    EXPECT_EQ(satirlar(p), degisik({{2, S("Muz", "127,5")}}));
    p->close();
}

TEST_F(VeriPenceresiTesti, HerYapistirmaYoluBlokuAyniYerlestirir)
{
    // Pasted at the last of six rows: the header goes to the captions, 5-A replaces Karpuz and 5-B
    // needs a seventh row. "30,5" is stored as 30.5, so all four ways show placement, added row
    // and number conversion at once.
    const QString blok = QStringLiteral("Sınıf\tÖğrenci\n5-A\t28\n5-B\t30,5\n");
    for (const auto yol : {YapistirmaYolu::ctrl_v, YapistirmaYolu::shift_insert, YapistirmaYolu::menu,
                           YapistirmaYolu::orta_dugme}) {
        SCOPED_TRACE(int(yol));
        QPointer<VeriPenceresi> p = ac(tur_adi(GrafikTuru::nesne));
        ASSERT_TRUE(p);
        yapistir(p->satir_listesi[5].e_k, blok, yol);
        EXPECT_EQ(satirlar(p).mid(4), QList<SatirMetni>({S("Kivi", "5"), S("5-A", "28"), S("5-B", "30.5")}));
        EXPECT_EQ(p->ent_x_label->text(), QStringLiteral("Sınıf"));
        EXPECT_EQ(p->ent_y_label->text(), QStringLiteral("Öğrenci"));
        // The added row is named by its number and has its picture field and button.
        const Satir& eklenen = p->satir_listesi.back();
        EXPECT_EQ(eklenen.e_k->accessibleName(), QStringLiteral("7. satır, Kategori"));
        EXPECT_EQ(eklenen.e_v->accessibleName(), QStringLiteral("7. satır, Değer"));
        auto* sec = eklenen.e_k->parentWidget()->findChild<QPushButton*>();
        ASSERT_TRUE(sec);
        EXPECT_EQ(sec->accessibleName(), QStringLiteral("7. satırın resmini seç"));
        kaydet(p);
        EXPECT_TRUE(kapandi(p));
        EXPECT_EQ(veriler()[anahtar::kategoriler], QStringLiteral("Elma,Armut,Muz,Çilek,Kivi,5-A,5-B"));
        EXPECT_EQ(veriler()[anahtar::degerler], QStringLiteral("6,8,12,10,5,28,30.5"));
        EXPECT_EQ(veriler()[anahtar::x_label], QStringLiteral("Sınıf"));
        EXPECT_EQ(veriler()[anahtar::y_label], QStringLiteral("Öğrenci"));
        veriler() = varsayilan_veriler();
    }
}

// One undo in the field the block went into takes the whole paste back: every field it set, the
// captions, and the rows it added. The field's own later typing is undone first.
TEST_F(VeriPenceresiTesti, YapistirmaTekGeriAlmaylaGeriAlinir)
{
    // Undo through the context menu. As in yapistir(), a menu that is waiting for its deletion is
    // removed first, so that the search finds the new one.
    const auto menuden_geri_al = [](QLineEdit* alan) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QContextMenuEvent istek(QContextMenuEvent::Mouse, QPoint(5, 5), alan->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(alan, &istek);
        auto* menu = alan->findChild<QMenu*>();
        ASSERT_TRUE(menu);
        QAction* eylem = menu_eylemi(menu, "&Undo");
        ASSERT_TRUE(eylem);
        EXPECT_TRUE(eylem->isEnabled());
        eylem->trigger();
        menu->close();
    };
    const auto ctrl_z = [](QLineEdit* alan) { QTest::keyClick(alan, Qt::Key_Z, Qt::ControlModifier); };
    // A header and four values. Pasted at the fifth row's value they fill rows 5 to 8, so two rows
    // are added and the vertical caption becomes "Kilogram".
    const QString blok = QStringLiteral("Kilogram\n7,5\n8\n9\n10\n");
    for (const bool menuden : {false, true}) {
        SCOPED_TRACE(menuden ? "menu" : "Ctrl+Z");
        QPointer<VeriPenceresi> p = ac(tur_adi(GrafikTuru::nesne));
        ASSERT_TRUE(p);
        const QList<SatirMetni> once = satirlar(p);
        QLineEdit* alan = p->satir_listesi[4].e_v;
        // Typed before the paste, so that the undo has to bring back 50 and not the 5 with which
        // the window opened.
        yaz(alan, QStringLiteral("50"));
        yapistir(alan, blok);
        ASSERT_EQ(p->satir_listesi.size(), 8u);
        EXPECT_EQ(p->ent_y_label->text(), QStringLiteral("Kilogram"));
        QTest::keyClick(alan, Qt::Key_End);
        QTest::keyClick(alan, Qt::Key_5);
        EXPECT_EQ(alan->text(), QStringLiteral("7.55"));

        // Undo in another field is that field's own.
        yaz(p->satir_listesi[0].e_k, QStringLiteral("Ayva"));
        // An undo in a field the block did not go into must leave the pasted values and the added
        // rows alone, even though the paste is still there to be undone.
        ctrl_z(p->satir_listesi[0].e_k);
        EXPECT_EQ(p->satir_listesi.size(), 8u);
        EXPECT_EQ(alan->text(), QStringLiteral("7.55"));

        ctrl_z(alan); // the typed 5
        EXPECT_EQ(alan->text(), QStringLiteral("7.5"));
        EXPECT_EQ(p->satir_listesi.size(), 8u);
        if (menuden)
            menuden_geri_al(alan);
        else
            ctrl_z(alan);
        QList<SatirMetni> beklenen = once;
        beklenen[4].v = QStringLiteral("50");
        // Taken from the field itself, because how far that field's own undo went back is not what
        // is being tested; the other texts are compared with the state before the paste.
        beklenen[0].k = p->satir_listesi[0].e_k->text();
        EXPECT_EQ(satirlar(p), beklenen);
        EXPECT_EQ(p->ent_y_label->text(), QStringLiteral("Sayı"));
        // Counts the widgets and not only the list: six rows with three fields make 18, so the
        // added rows are removed from the window and not merely forgotten.
        EXPECT_EQ(p->satir_frame->findChildren<QLineEdit*>().size(), 18) << "the added rows are gone";
        EXPECT_EQ(p->satir_frame->findChildren<QPushButton*>().size(), 6);

        // Nothing more to take back: the next undo is the field's own, which has none.
        ctrl_z(alan);
        EXPECT_EQ(satirlar(p), beklenen);

        // Rows added after the paste stay: the button forgets the paste's undo.
        yapistir(alan, blok);
        // The paste has made 8 rows and the button adds the ninth. Undoing the paste now would
        // have to remove rows below a newer one, so Ctrl+Z must change neither the rows nor the
        // 7.5.
        QTest::mouseClick(p->btn_satir_ekle, Qt::LeftButton);
        ctrl_z(alan);
        EXPECT_EQ(p->satir_listesi.size(), 9u);
        EXPECT_EQ(alan->text(), QStringLiteral("7.5"));

        p->close();
        EXPECT_TRUE(kapandi(p));
    }

    // Taken back whole, the window is as it opened and closes without asking.
    QPointer<VeriPenceresi> p = ac(tur_adi(GrafikTuru::siklik));
    ASSERT_TRUE(p);
    yapistir(p->satir_listesi[5].e_k, QStringLiteral("Meyve\tKilo\nAyva\t1\nNar\t2\n"));
    // Also a check of degisiklik_var(): true while the block is in, false once the undo has
    // restored rows and captions, so that the close at the end needs no question.
    EXPECT_TRUE(p->degisiklik_var());
    ctrl_z(p->satir_listesi[5].e_k);
    EXPECT_FALSE(p->degisiklik_var());
    // A row added after the undo follows the rows left in the tab order.
    QTest::mouseClick(p->btn_satir_ekle, Qt::LeftButton);
    const QList<QWidget*> sira = sekme_sirasi(p);
    const Satir& yeni = p->satir_listesi.back();
    EXPECT_EQ(sira.mid(sira.indexOf(p->satir_listesi[5].e_v), 4),
              QList<QWidget*>({p->satir_listesi[5].e_v, yeni.e_k, yeni.e_v, p->btn_satir_ekle}));
    kayit.sorular.clear();
    p->close();
    EXPECT_TRUE(kapandi(p));
    EXPECT_TRUE(kayit.sorular.isEmpty());
}

TEST_F(VeriPenceresiTesti, BinSatirdanUzunYapistirmaReddedilir)
{
    QPointer<VeriPenceresi> p = ac(tur_adi(GrafikTuru::siklik));
    ASSERT_TRUE(p);
    const QList<SatirMetni> once = satirlar(p);
    QString blok;
    // One line above the limit and without a header, so all 1001 count as rows. The whole block is
    // refused; no first part of it is placed.
    for (int i = 1; i <= 1001; ++i)
        blok += QStringLiteral("Öğrenci %1\t%2\n").arg(i).arg(i % 10);
    yapistir(p->satir_listesi[0].e_k, blok);
    ASSERT_EQ(kayit.hatalar.size(), 1);
    EXPECT_TRUE(kayit.hatalar[0].startsWith(QStringLiteral("Hata|Yapıştırılan tabloda 1001 satır var; bir seferde en "
                                                           "çok 1000 satır yapıştırılabilir.")))
        << kayit.hatalar[0].toStdString();
    EXPECT_EQ(satirlar(p), once);
    p->close();
}

// A file from a spreadsheet replaces the rows; one it cannot take is told about and changes nothing.
TEST_F(VeriPenceresiTesti, DosyadanAktarmaSatirlarinYeriniAlirYaDaHicbirSeyiDegistirmez)
{
    kayit.secilecek_resimler = {QStringLiteral("/resimler/elma.png")};
    QPointer<VeriPenceresi> p = ac(tur_adi(GrafikTuru::nesne));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->btn_dosyadan_aktar->text(), QStringLiteral("📥 Dosyadan Aktar"));
    QAccessibleInterface* arayuz = QAccessible::queryAccessibleInterface(p->btn_dosyadan_aktar);
    ASSERT_TRUE(arayuz);
    EXPECT_EQ(arayuz->text(QAccessible::Name), QStringLiteral("📥 Dosyadan Aktar"));
    // Gives the window something to lose before the refused imports: a chosen picture, three more
    // rows and a category in the ninth. Each refusal must leave all of it as it is.
    QTest::mouseClick(p->satir_frame->findChild<QPushButton*>(), Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(p->btn_satir_ekle, Qt::LeftButton);
    yaz(p->satir_listesi[8].e_k, QStringLiteral("Ayva"));
    const QList<SatirMetni> yazilan = satirlar(p);

    // The header line is not counted: with 1001 lines after it, the message speaks of 1001 rows.
    QByteArray bin_bir("Ad;Puan\r\n");
    for (int i = 1; i <= 1001; ++i)
        bin_bir += "Öğrenci " + QByteArray::number(i) + ";" + QByteArray::number(i % 10) + "\r\n";
    // The files are all written as tablo.csv, so the first one is refused for its contents and not
    // for its extension. Its length is passed explicitly, because the bytes end in a zero at which
    // a plain C string would stop.
    const struct {
        const char* ad;
        QByteArray bayt;
        const char* mesajda;
    } redler[] = {
        {"xlsx", QByteArray("PK\x03\x04\x14\x00", 6),
         "Hata|Bu dosya CSV değil. Tablo programında 'Farklı Kaydet' ile CSV olarak kaydedip yeniden deneyin."},
        {"bos", "", "Hata|Bu dosya boş"},
        {"1001 satir", bin_bir, "Hata|Bu dosyada 1001 satır var; en çok 1000 satır aktarılabilir."},
    };
    for (const auto& r : redler) {
        SCOPED_TRACE(r.ad);
        kayit.hatalar.clear();
        kayit.secilecek_tablolar = {dosya_yaz(QStringLiteral("tablo.csv"), r.bayt)};
        QTest::mouseClick(p->btn_dosyadan_aktar, Qt::LeftButton);
        ASSERT_EQ(kayit.hatalar.size(), 1);
        EXPECT_TRUE(kayit.hatalar[0].startsWith(QString::fromUtf8(r.mesajda))) << kayit.hatalar[0].toStdString();
        EXPECT_EQ(satirlar(p), yazilan);
        EXPECT_EQ(p->ent_x_label->text(), QStringLiteral("Meyve Adı"));
    }
    kayit.hatalar.clear();
    // The replies are used up by the loop above, so the picker returns nothing. A cancelled import
    // shows no error and changes nothing.
    QTest::mouseClick(p->btn_dosyadan_aktar, Qt::LeftButton); // cancelled
    EXPECT_EQ(satirlar(p), yazilan);

    // Windows-1254, semicolons, a header: nine rows become six, the first two from the file.
    kayit.secilecek_tablolar = {dosya_yaz(QStringLiteral("iller.csv"),
                                          "\xDE" "ehir;\xD6\xF0renci Say\xFDs\xFD\r\n\xDDzmir;12\r\nMu\xF0la;3,5\r\n")};
    QTest::mouseClick(p->btn_dosyadan_aktar, Qt::LeftButton);
    EXPECT_TRUE(kayit.hatalar.isEmpty());
    // An import replaces pictures too: the first row shows the placeholder and no longer the
    // picture chosen earlier. The two lines of the file are filled up with blank rows to the usual
    // six, and "3,5" arrives as 3.5.
    EXPECT_EQ(satirlar(p), QList<SatirMetni>({S("İzmir", "12"), S("Muğla", "3.5"), S("", ""), S("", ""), S("", ""),
                                              S("", "")}));
    EXPECT_EQ(p->ent_x_label->text(), QStringLiteral("Şehir"));
    EXPECT_EQ(p->ent_y_label->text(), QStringLiteral("Öğrenci Sayısı"));
    EXPECT_EQ(p->satir_frame->findChildren<QLineEdit*>().size(), 18);

    // A longer file adds the rows it needs, named by their numbers.
    QByteArray uzun;
    // The first line already has a number as its value, so it is data and not a header, and the
    // captions from the previous file stay.
    for (int i = 1; i <= 8; ++i)
        uzun += "S" + QByteArray::number(i) + "\t" + QByteArray::number(i) + "\n";
    kayit.secilecek_tablolar = {dosya_yaz(QStringLiteral("uzun.tsv"), uzun)};
    QTest::mouseClick(p->btn_dosyadan_aktar, Qt::LeftButton);
    ASSERT_EQ(p->satir_listesi.size(), 8u);
    EXPECT_EQ(satirlar(p).back(), S("S8", "8"));
    EXPECT_EQ(p->satir_listesi.back().e_k->accessibleName(), QStringLiteral("8. satır, Kategori"));
    EXPECT_EQ(p->ent_x_label->text(), QStringLiteral("Şehir")) << "no header: the captions stay";

    // The text is cut after \xDE because a hex escape takes in all hex digits that follow, and the
    // next letter, e, is one. Importing the short file over eight rows also shows that the row
    // count goes down again.
    kayit.secilecek_tablolar = {dosya_yaz(QStringLiteral("iller.csv"),
                                          "\xDE" "ehir;\xD6\xF0renci Say\xFDs\xFD\r\n\xDDzmir;12\r\nMu\xF0la;3,5\r\n")};
    QTest::mouseClick(p->btn_dosyadan_aktar, Qt::LeftButton);
    kaydet(p);
    EXPECT_TRUE(kapandi(p));
    EXPECT_EQ(veriler()[anahtar::kategoriler], QStringLiteral("İzmir,Muğla"));
    EXPECT_EQ(veriler()[anahtar::degerler], QStringLiteral("12,3.5"));
    // Only the two rows with a category are saved, so the picture list has two items although the
    // window shows six rows.
    EXPECT_EQ(veriler()[anahtar::dosyalar], QStringLiteral("Seçilmedi...,Seçilmedi..."));
    EXPECT_EQ(veriler()[anahtar::x_label], QStringLiteral("Şehir"));
}

} // namespace

namespace {

// Each row's values, group by group.
QList<QStringList> grup_degerleri(VeriPenceresi* p)
{
    // deger_alani() gives the value field of a row for a group counted from 0, the first group
    // included. A window with one group yields one text per row.
    QList<QStringList> sonuc;
    for (const Satir& s : p->satir_listesi) {
        QStringList degerler;
        for (std::size_t g = 0; g < p->grup_sayisi(); ++g)
            degerler << VeriPenceresi::deger_alani(s, g)->text();
        sonuc << degerler;
    }
    return sonuc;
}

// Reads the names from the heads. With a single group there are no heads, so the list is empty and
// not "1. Grup".
QStringList grup_adlari(VeriPenceresi* p)
{
    QStringList adlar;
    for (const GrupBasligi& b : p->grup_basliklari)
        adlar << b.ad->text();
    return adlar;
}

// Presses a group's remove button; the press is carried out at the next turn of the event loop.
void grubu_kaldir(VeriPenceresi* p, std::size_t grup)
{
    // Groups count from 0 here. A window with one group has no heads, so at() throws. The removal
    // is queued and its widgets are deleted later still, hence first a turn of the loop and then
    // the deferred deletes; only after that do counts of child widgets hold.
    QTest::mouseClick(p->grup_basliklari.at(grup).kaldir, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Groups are added up to three, each head over its column with its name and remove button, each
// value field named for a screen reader by its row and group and reached by Tab after the one
// before; a removed group's columns close up; the save stores the groups and a new window shows
// them again. Back to one group, the window and the record are as they always were.
TEST_F(VeriPenceresiTesti, VeriGruplariEklenirKaldirilirVeKaydedilir)
{
    QPointer<VeriPenceresi> p = ac(tur_adi(GrafikTuru::siklik));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->btn_grup_ekle->text(), QStringLiteral("➕ Veri Grubu Ekle"));
    EXPECT_FALSE(p->grup_satiri->isVisible());
    EXPECT_EQ(p->grup_sayisi(), 1u);
    // Two presses lead from one group to the limit of three. The button must be enabled before
    // each of them and disabled afterwards.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(p->btn_grup_ekle->isEnabled());
        QTest::mouseClick(p->btn_grup_ekle, Qt::LeftButton);
    }
    EXPECT_FALSE(p->btn_grup_ekle->isEnabled());
    ASSERT_EQ(p->grup_sayisi(), 3u);
    EXPECT_TRUE(p->grup_satiri->isVisible());
    EXPECT_EQ(grup_adlari(p), QStringList({"1. Grup", "2. Grup", "3. Grup"}));
    EXPECT_EQ(p->focusWidget(), p->grup_basliklari[2].ad);
    // Lets the layout place the new columns before their positions and widths are compared below.
    QCoreApplication::processEvents();

    // The expected Tab order: captions, then name and remove button of each head, then the rows,
    // with the values of a row running from the first group to the last.
    QList<QWidget*> sira{p->ent_baslik, p->ent_x_label, p->ent_y_label};
    for (const GrupBasligi& b : p->grup_basliklari) {
        sira << b.ad << b.kaldir;
        EXPECT_EQ(b.kaldir->toolTip(), QStringLiteral("Bu veri grubunu kaldır"));
    }
    for (std::size_t i = 0; i < p->satir_listesi.size(); ++i) {
        const Satir& s = p->satir_listesi[i];
        sira << s.e_k;
        for (std::size_t g = 0; g < 3; ++g) {
            QLineEdit* alan = VeriPenceresi::deger_alani(s, g);
            sira << alan;
            EXPECT_EQ(alan->accessibleName(), QStringLiteral("%1. satır, %2. Grup").arg(i + 1).arg(g + 1));
            // Both positions are measured in the frame that holds the rows, so equal x and width
            // mean that each head stands exactly over its column.
            EXPECT_EQ(alan->mapTo(p->satir_frame, QPoint()).x(), p->grup_basliklari[g].kutu->mapTo(p->satir_frame, QPoint()).x());
            EXPECT_EQ(alan->width(), p->grup_basliklari[g].kutu->width());
        }
    }
    // The button for adding a group is left out because it is disabled at three groups, and
    // sekme_sirasi() skips disabled widgets.
    sira << p->btn_satir_ekle << p->btn_dosyadan_aktar << p->btn_kaydet;
    EXPECT_EQ(sekme_sirasi(p), sira);

    // A further group's value with a comma is refused as the first group's is.
    yaz(p->grup_basliklari[0].ad, QStringLiteral("Kızlar"));
    yaz(p->grup_basliklari[1].ad, QStringLiteral("Erkekler"));
    yaz(p->grup_basliklari[2].ad, QStringLiteral("Öğretmenler"));
    yaz(VeriPenceresi::deger_alani(p->satir_listesi[0], 1), QStringLiteral("7,5"));
    kaydet(p);
    ASSERT_EQ(kayit.hatalar.size(), 1);
    EXPECT_TRUE(kayit.hatalar[0].contains(QStringLiteral(
        "• 1. satırın 'Erkekler' grubundaki değeri '7,5': ondalık sayı noktayla yazılır: '7,5' yerine '7.5' yazın.")))
        << kayit.hatalar[0].toStdString();
    kayit.hatalar.clear();
    // Group 2 gets 10 to 15 and group 3 gets 20 to 25, so after a removal the values show which
    // group they came from. The last value of group 3 is then cleared to follow a blank through
    // removal and save.
    for (std::size_t i = 0; i < 6; ++i) {
        yaz(VeriPenceresi::deger_alani(p->satir_listesi[i], 1), QString::number(i + 10));
        yaz(VeriPenceresi::deger_alani(p->satir_listesi[i], 2), QString::number(i + 20));
    }
    yaz(VeriPenceresi::deger_alani(p->satir_listesi[5], 2), QString());

    // Removes the middle group: the third moves up to index 1 with its name and values.
    // sonraki_degerler holds only the fields after the first group, so two groups leave one entry
    // in it.
    grubu_kaldir(p, 1);
    ASSERT_EQ(p->grup_sayisi(), 2u);
    EXPECT_TRUE(p->btn_grup_ekle->isEnabled());
    EXPECT_EQ(grup_adlari(p), QStringList({"Kızlar", "Öğretmenler"}));
    EXPECT_EQ(grup_degerleri(p)[0], QStringList({"6", "20"}));
    EXPECT_EQ(grup_degerleri(p)[5], QStringList({"9", ""}));
    EXPECT_EQ(p->satir_listesi[0].sonraki_degerler.size(), 1u);
    kaydet(p);
    EXPECT_TRUE(kapandi(p));
    EXPECT_TRUE(kayit.hatalar.isEmpty());
    EXPECT_EQ(veriler()[anahtar::grup_adlari], QStringLiteral("Kızlar,Öğretmenler"));
    EXPECT_EQ(veriler()[anahtar::degerler], QStringLiteral("6,8,12,10,5,9"));
    // The blank sixth value is stored as 0, as in the first group. The key of the third group is
    // missing from the record altogether, not present with an empty text.
    EXPECT_EQ(veriler()[anahtar::degerler_2], QStringLiteral("20,21,22,23,24,0"));
    EXPECT_FALSE(veriler().contains(anahtar::degerler_3));

    // A restart finds the groups again.
    GrafikVerileri yuklenen = varsayilan_veriler();
    // Loaded over fresh defaults, so the comparison shows that groups and names come from the
    // database and not from the record in memory.
    Veritabani::veritabani_ac().ayarlari_yukle(yuklenen);
    EXPECT_EQ(yuklenen, veriler());
    // Opened for the pie chart although both groups are stored: the window shows them and reports
    // no change just for having been opened with another kind.
    p = ac(tur_adi(GrafikTuru::daire));
    ASSERT_TRUE(p);
    EXPECT_EQ(grup_adlari(p), QStringList({"Kızlar", "Öğretmenler"}));
    EXPECT_EQ(grup_degerleri(p)[1], QStringList({"8", "21"}));
    EXPECT_FALSE(p->degisiklik_var());

    // Without its first group, the second is the only one: no heads, the names of one group.
    grubu_kaldir(p, 0);
    // The remaining group's values have moved into the first column, and the window is back to two
    // fields per row, 12 in all.
    EXPECT_EQ(p->grup_sayisi(), 1u);
    EXPECT_TRUE(p->grup_basliklari.empty());
    EXPECT_FALSE(p->grup_satiri->isVisible());
    EXPECT_EQ(p->satir_listesi[0].e_v->accessibleName(), QStringLiteral("1. satır, Değer"));
    EXPECT_EQ(p->satir_frame->findChildren<QLineEdit*>().size(), 12);
    kaydet(p);
    EXPECT_TRUE(kapandi(p));
    // Defaults with only categories and values changed. Equality with it proves that the group
    // names and the second group's values have left the record, since a leftover key would make
    // the two differ.
    GrafikVerileri tek = varsayilan_veriler();
    tek[anahtar::kategoriler] = QStringLiteral("Elma,Armut,Muz,Çilek,Kivi,Karpuz");
    tek[anahtar::degerler] = QStringLiteral("20,21,22,23,24,0");
    EXPECT_EQ(veriler(), tek);
    EXPECT_EQ(kayitli_satir()->degerler, QStringLiteral("20,21,22,23,24,0"));
}

// A block with more value columns than groups adds groups, up to three, and its header names
// them; one undo takes the groups away again. A block pasted into a further group's field fills
// from that group rightwards.
TEST_F(VeriPenceresiTesti, YapistirilanBlokGruplariDoldurur)
{
    QPointer<VeriPenceresi> p = ac(tur_adi(GrafikTuru::siklik));
    ASSERT_TRUE(p);
    const QList<QStringList> once = grup_degerleri(p);
    QLineEdit* alan = p->satir_listesi[4].e_k;
    // Pasted at the fifth row's category: the first header cell names the horizontal axis, the
    // next three name the groups, and the fifth column is dropped at the limit of three. With
    // several value columns the header does not touch the vertical caption.
    yapistir(alan, QStringLiteral("Sınıf\tKızlar\tErkekler\tÖğretmenler\tfazla\n5-A\t12\t14\t2\t9\n5-B\t10,5\t9\n"));
    ASSERT_EQ(p->grup_sayisi(), 3u);
    EXPECT_EQ(grup_adlari(p), QStringList({"Kızlar", "Erkekler", "Öğretmenler"}));
    EXPECT_EQ(p->ent_x_label->text(), QStringLiteral("Sınıf"));
    EXPECT_EQ(p->ent_y_label->text(), QStringLiteral("Sayı"));
    // Starts at the fourth row, which the block does not reach: it keeps its 10 and has blanks in
    // the two new groups. The last line has only two values, so its third group stays blank.
    EXPECT_EQ(grup_degerleri(p).mid(3), QList<QStringList>({{"10", "", ""}, {"12", "14", "2"}, {"10.5", "9", ""}}));
    EXPECT_EQ(p->satir_listesi[5].e_k->text(), QStringLiteral("5-B"));

    QTest::keyClick(alan, Qt::Key_Z, Qt::ControlModifier);
    // The fields and heads of the removed groups are deleted later; this finishes that before the
    // window is examined.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(p->grup_sayisi(), 1u);
    EXPECT_EQ(grup_degerleri(p), once);
    EXPECT_FALSE(p->degisiklik_var());

    QTest::mouseClick(p->btn_grup_ekle, Qt::LeftButton);
    // Starts in the second group, so the first one keeps its name and its 6. The two columns fill
    // groups 2 and 3, the third being added for it.
    yapistir(VeriPenceresi::deger_alani(p->satir_listesi[0], 1), QStringLiteral("Erkekler\tÖğretmenler\n3\t4\n"));
    EXPECT_EQ(grup_adlari(p), QStringList({"1. Grup", "Erkekler", "Öğretmenler"}));
    EXPECT_EQ(grup_degerleri(p)[0], QStringList({"6", "3", "4"}));
    kaydet(p);
    EXPECT_TRUE(kapandi(p));
    EXPECT_EQ(veriler()[anahtar::grup_adlari], QStringLiteral("1. Grup,Erkekler,Öğretmenler"));
    // The five rows whose third value was left blank are stored as 0, so the list has one item per
    // category.
    EXPECT_EQ(veriler()[anahtar::degerler_3], QStringLiteral("4,0,0,0,0,0"));

    // A file takes the place of the groups too: as many as its value columns, named by its header.
    p = ac(tur_adi(GrafikTuru::siklik));
    ASSERT_TRUE(p);
    // The three groups come from the record saved above. The file has two value columns, so the
    // import must also take a group away.
    ASSERT_EQ(p->grup_sayisi(), 3u);
    kayit.secilecek_tablolar = {dosya_yaz(QStringLiteral("gruplar.csv"), "Sınıf;Bu yıl;Geçen yıl\r\n5-A;12;10,5\r\n")};
    QTest::mouseClick(p->btn_dosyadan_aktar, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kayit.hatalar.isEmpty());
    EXPECT_EQ(grup_adlari(p), QStringList({"Bu yıl", "Geçen yıl"}));
    EXPECT_EQ(grup_degerleri(p), QList<QStringList>({{"12", "10.5"}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}}));
    // The import has not been saved, so closing asks; "Evet" discards it.
    kayit.cevaplar = {true};
    p->close();
    EXPECT_TRUE(kapandi(p));
}
