#include "yazitipleri.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtEndian>

#include <optional>
#include <vector>

namespace {

const QString arial_dosyasi = QStringLiteral("arialbd.ttf");
const QString emoji_dosyasi = QStringLiteral("NotoColorEmoji.ttf");
const QStringList emoji_aileleri{QStringLiteral("Noto Color Emoji"), QStringLiteral("Segoe UI Emoji"),
                                 QStringLiteral("Apple Color Emoji")};

// A face is asked for by its family name, and a font lookup may answer with any face of that
// name: a system face that claims it (another version of the same package, or another design)
// could stand in for the one the program loaded. So every face is loaded under a family name of
// this process's own, which no installed face can know: a number per file and a random tag.
QString ozel_aile(int sira)
{
    static const QString etiket = QString::number(QRandomGenerator::system()->generate64(), 36);
    return QStringLiteral("Grafik Paneli %1 %2").arg(sira).arg(etiket);
}

QMutex kilit;

quint32 oku32(const QByteArray& b, qsizetype konum)
{
    return qFromBigEndian<quint32>(b.constData() + konum);
}

quint16 oku16(const QByteArray& b, qsizetype konum)
{
    return qFromBigEndian<quint16>(b.constData() + konum);
}

void yaz32(QByteArray& b, qsizetype konum, quint32 deger)
{
    qToBigEndian(deger, b.data() + konum);
}

void ekle16(QByteArray& b, quint16 deger)
{
    char bayt[2];
    qToBigEndian(deger, bayt);
    b.append(bayt, 2);
}

// The sum of a table (or a whole file) as the font format defines its checksums: big-endian
// 32-bit words, the last one padded with zeros.
quint32 saglama(const QByteArray& b, qsizetype bas, qsizetype uzunluk)
{
    quint32 toplam = 0;
    for (qsizetype i = 0; i < uzunluk; i += 4) {
        quint32 kelime = 0;
        for (qsizetype j = 0; j < 4; ++j)
            kelime = (kelime << 8) | (i + j < uzunluk ? static_cast<quint8>(b[bas + i + j]) : 0u);
        toplam += kelime;
    }
    return toplam;
}

// The TrueType or OpenType face in `yuz` with its family named `aile` in the naming table
// (family, full, PostScript, typographic and WWS family names), or nothing when the data is no
// such face. The new naming table is added at the end of the data and the table directory
// points to it; the outlines and every other table stay as they are.
std::optional<QByteArray> aile_adiyla(const QByteArray& yuz, const QString& aile)
{
    const qsizetype n = yuz.size();
    if (n < 12)
        return std::nullopt;
    const quint32 surum = oku32(yuz, 0);
    if (surum != 0x00010000u && surum != 0x74727565u /* true */ && surum != 0x4F54544Fu /* OTTO */)
        return std::nullopt;
    const int tablo_sayisi = oku16(yuz, 4);
    if (12 + 16 * qsizetype(tablo_sayisi) > n)
        return std::nullopt;
    qsizetype ad_girdisi = -1, bas_tablosu = -1;
    for (int i = 0; i < tablo_sayisi; ++i) {
        const qsizetype girdi = 12 + 16 * qsizetype(i);
        const quint32 etiket = oku32(yuz, girdi);
        const qsizetype konum = oku32(yuz, girdi + 8), uzunluk = oku32(yuz, girdi + 12);
        if (konum > n || uzunluk > n - konum)
            return std::nullopt;
        if (etiket == 0x6E616D65u /* name */)
            ad_girdisi = girdi;
        else if (etiket == 0x68656164u /* head */ && uzunluk >= 12)
            bas_tablosu = konum;
    }
    if (ad_girdisi < 0)
        return std::nullopt;
    const qsizetype ad = oku32(yuz, ad_girdisi + 8), ad_uzunlugu = oku32(yuz, ad_girdisi + 12);
    if (ad_uzunlugu < 6)
        return std::nullopt;
    const int kayit_sayisi = oku16(yuz, ad + 2);
    const qsizetype metinler = ad + oku16(yuz, ad + 4);
    if (6 + 12 * qsizetype(kayit_sayisi) > ad_uzunlugu)
        return std::nullopt;

    const QString postscript = QString(aile).remove(QLatin1Char(' '));
    struct Kayit {
        quint16 platform, kodlama, dil, kimlik;
        QByteArray metin;
    };
    std::vector<Kayit> kayitlar;
    for (int i = 0; i < kayit_sayisi; ++i) {
        const qsizetype k = ad + 6 + 12 * qsizetype(i);
        Kayit kayit{oku16(yuz, k), oku16(yuz, k + 2), oku16(yuz, k + 4), oku16(yuz, k + 6), {}};
        if (kayit.dil >= 0x8000) // a language tag of a format 1 table, which is not kept
            continue;
        const bool aile_adi = kayit.kimlik == 1 || kayit.kimlik == 4 || kayit.kimlik == 6 || kayit.kimlik == 16
                              || kayit.kimlik == 21;
        if (aile_adi) {
            const QString& yeni = kayit.kimlik == 6 ? postscript : aile;
            if (kayit.platform == 0 || kayit.platform == 3) {
                for (const QChar harf : yeni)
                    ekle16(kayit.metin, harf.unicode());
            } else if (kayit.platform == 1 && kayit.kodlama == 0) {
                kayit.metin = yeni.toLatin1();
            } else {
                continue;
            }
        } else {
            const qsizetype bas = metinler + oku16(yuz, k + 10), uzunluk = oku16(yuz, k + 8);
            if (bas + uzunluk > n)
                return std::nullopt;
            kayit.metin = yuz.mid(bas, uzunluk);
        }
        kayitlar.push_back(std::move(kayit));
    }

    QByteArray tablo;
    ekle16(tablo, 0);
    ekle16(tablo, quint16(kayitlar.size()));
    ekle16(tablo, quint16(6 + 12 * kayitlar.size()));
    QByteArray havuz;
    for (const Kayit& kayit : kayitlar) {
        for (const quint16 alan : {kayit.platform, kayit.kodlama, kayit.dil, kayit.kimlik, quint16(kayit.metin.size()),
                                   quint16(havuz.size())})
            ekle16(tablo, alan);
        havuz += kayit.metin;
    }
    tablo += havuz;
    if (havuz.size() > 0xFFFF)
        return std::nullopt;

    QByteArray sonuc = yuz;
    sonuc.append((4 - sonuc.size() % 4) % 4, '\0');
    const qsizetype yeni_konum = sonuc.size();
    sonuc += tablo;
    sonuc.append((4 - sonuc.size() % 4) % 4, '\0');
    yaz32(sonuc, ad_girdisi + 4, saglama(sonuc, yeni_konum, tablo.size()));
    yaz32(sonuc, ad_girdisi + 8, quint32(yeni_konum));
    yaz32(sonuc, ad_girdisi + 12, quint32(tablo.size()));
    if (bas_tablosu >= 0) {
        yaz32(sonuc, bas_tablosu + 8, 0);
        yaz32(sonuc, bas_tablosu + 8, 0xB1B0AFBAu - saglama(sonuc, 0, sonuc.size()));
    }
    return sonuc;
}

// Loads a font file once per process and gives its family, or the empty text on failure. A face
// that pictures ask for by name gets a family name of its own (see ozel_aile); the emoji face,
// which only stands in for what the others lack, keeps its own and is read from its file.
enum class Ad { ozel, kendi };
QString aile_yukle(const QString& yol, Ad ad = Ad::ozel)
{
    static QHash<QString, QString> yuklenenler;
    QMutexLocker korunan(&kilit);
    const auto bulunan = yuklenenler.constFind(yol);
    if (bulunan != yuklenenler.constEnd())
        return *bulunan;
    int kimlik = -1;
    QFile dosya(yol);
    if (ad == Ad::kendi) {
        kimlik = QFontDatabase::addApplicationFont(yol);
    } else if (dosya.open(QIODevice::ReadOnly)) {
        const std::optional<QByteArray> yuz = aile_adiyla(dosya.readAll(), ozel_aile(int(yuklenenler.size()) + 1));
        if (yuz)
            kimlik = QFontDatabase::addApplicationFontFromData(*yuz);
    }
    const QStringList aileler = kimlik < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(kimlik);
    const QString aile = aileler.isEmpty() ? QString() : aileler.front();
    yuklenenler.insert(yol, aile);
    return aile;
}

QStringList sistem_yazitipi_klasorleri()
{
    QStringList klasorler = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
#ifndef Q_OS_WIN
    klasorler << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts")
              << QDir::homePath() + QStringLiteral("/.local/share/fonts") << QDir::homePath() + QStringLiteral("/.fonts");
#endif
    klasorler.removeDuplicates();
    return klasorler;
}

// The first file of that name in the system font folders, or the empty text.
QString sistemde_bul(const QString& dosya_adi)
{
    for (const QString& klasor : sistem_yazitipi_klasorleri()) {
        QDirIterator gezgin(klasor, {dosya_adi}, QDir::Files, QDirIterator::Subdirectories);
        if (gezgin.hasNext())
            return gezgin.next();
    }
    return QString();
}

// The system folders are walked once per process; the working directory is looked at each time.
QString arial_yolu()
{
    const QFileInfo yerel(arial_dosyasi);
    if (yerel.isFile())
        return yerel.absoluteFilePath();
    static const QString sistemdeki = sistemde_bul(arial_dosyasi);
    return sistemdeki;
}

// Noto Color Emoji as installed by Debian's fonts-noto-color-emoji (a dependency of the
// program's package), else a colour emoji face the system has (Windows' own), else none.
// It is loaded from the system rather than embedded: the face is 10 MB, and Qt would copy an
// embedded face into memory in every process that draws.
QString emoji_ailesi()
{
    static const QString aile = [] {
        const QString yol = sistemde_bul(emoji_dosyasi);
        QString bulunan = yol.isEmpty() ? QString() : aile_yukle(yol, Ad::kendi);
        if (bulunan.isEmpty()) {
            const QStringList sistemdekiler = QFontDatabase::families();
            for (const QString& aday : emoji_aileleri)
                if (sistemdekiler.contains(aday))
                    return aday;
        }
        return bulunan;
    }();
    return aile;
}

QFont yazitipi(const QString& aile, int piksel, bool kalin)
{
    QFont f(aile);
    // Emoji in a name or caption come from the colour face; other letters the face lacks are
    // still found by the system's own fallback.
    const QString emoji = emoji_ailesi();
    if (!emoji.isEmpty())
        f.setFamilies({aile, emoji});
    f.setPixelSize(piksel);
    // An application font comes back Regular unless the weight is asked for.
    f.setBold(kalin);
    f.setKerning(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace

QFont dejavu_sans(int piksel, bool kalin)
{
    const QString aile = aile_yukle(kalin ? QStringLiteral(":/fontlar/DejaVuSans-Bold.ttf")
                                          : QStringLiteral(":/fontlar/DejaVuSans.ttf"));
    return yazitipi(aile, piksel, kalin);
}

QFont tablo_yazitipi(int piksel, bool* arial_bulundu)
{
    const QString yol = arial_yolu();
    QString aile = yol.isEmpty() ? QString() : aile_yukle(yol);
    if (arial_bulundu)
        *arial_bulundu = !aile.isEmpty();
    if (aile.isEmpty())
        aile = aile_yukle(QStringLiteral(":/fontlar/LiberationSans-Bold.ttf"));
    return yazitipi(aile, piksel, true);
}
