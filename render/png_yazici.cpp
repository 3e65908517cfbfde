#include "png_yazici.h"

#include "hata.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <QtEndian>

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <vector>

namespace {

// The bands of the picture. Qt paints a few steps (dashed lines) with a hair of difference
// depending on where the painted region starts, so the bands keep the bounds the pictures have
// always been painted with.
constexpr int bant_en_cok_satir = 512;                // rows
constexpr qint64 bant_bayt_siniri = qint64(16) << 20; // bytes of one band's RGB32 buffer
constexpr png_uint_32 metre_basina_nokta = 11811;     // 300 dpi in pixels per metre
// Larger IDAT chunks mean fewer chunk headers and callback calls; readers accept any size.
constexpr std::size_t sikistirma_tamponu = std::size_t(1) << 17; // bytes

// What libpng's callbacks report back. They fill it before libpng jumps out, so no
// destructor is skipped by the jump.
struct PngDurumu {
    QSaveFile* dosya = nullptr;
    QString dosya_hatasi;
    char png_hatasi[256] = {};
};

void png_hatasi(png_structp png, png_const_charp mesaj)
{
    auto* durum = static_cast<PngDurumu*>(png_get_error_ptr(png));
    qstrncpy(durum->png_hatasi, mesaj, sizeof durum->png_hatasi);
    png_longjmp(png, 1);
}

void png_uyarisi(png_structp, png_const_charp) {}

void png_yazmasi(png_structp png, png_bytep veri, std::size_t uzunluk)
{
    auto* durum = static_cast<PngDurumu*>(png_get_io_ptr(png));
    if (durum->dosya->write(reinterpret_cast<const char*>(veri), qint64(uzunluk)) != qint64(uzunluk)) {
        durum->dosya_hatasi = durum->dosya->errorString();
        png_error(png, "write failed");
    }
}

// The file is committed as a whole at the end; there is nothing to flush on the way.
void png_bosaltmasi(png_structp) {}

Hata yazma_hatasi(const QString& yol, const QString& sebep)
{
    return Hata(QStringLiteral("'%1' yazılamadı (%2). Diskte yer olduğundan ve klasörün yazılabilir olduğundan "
                               "emin olun; resim kaydedilmedi.")
                    .arg(QDir::toNativeSeparators(yol), sebep));
}

// Says why the file could not even be started, looking at what stands where it should go.
Hata acma_hatasi(const QString& yol, const QSaveFile& dosya)
{
    const QString ad = QDir::toNativeSeparators(yol);
    const QFileInfo hedef(yol);
    const QFileInfo klasor(hedef.absolutePath());
    const QString klasor_adi = QDir::toNativeSeparators(hedef.path());
    if (klasor.exists() && !klasor.isDir())
        return Hata(QStringLiteral("'%1' kaydedilemedi: '%2' bir klasör değil, aynı adda bir dosya. O dosyayı "
                                   "başka bir yere taşıyın ya da adını değiştirin, sonra yeniden deneyin.")
                        .arg(ad, klasor_adi));
    if (!klasor.exists())
        return Hata(QStringLiteral("'%1' kaydedilemedi: '%2' klasörü yok. Klasörü oluşturup yeniden deneyin.")
                        .arg(ad, klasor_adi));
    if (hedef.isDir())
        return Hata(QStringLiteral("'%1' kaydedilemedi: bu adda bir klasör var. Klasörü taşıyın ya da adını "
                                   "değiştirin.")
                        .arg(ad));
    return Hata(QStringLiteral("'%1' kaydedilemedi (%2). '%3' klasörünün yazılabilir olduğundan ve diskte yer "
                               "olduğundan emin olun.")
                    .arg(ad, dosya.errorString(), klasor_adi));
}

// One PNG stream on an open file: the header goes out at construction, then rows band by
// band, then the end. Every libpng call runs under `korumali`, which turns libpng's jump
// into a Hata naming the file.
class PngAkisi {
public:
    PngAkisi(QSaveFile& dosya, const QString& yol, int genislik, int yukseklik, const PngAyarlari& ayarlar)
        : m_yol(yol)
    {
        m_durum.dosya = &dosya;
        m_png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &m_durum, png_hatasi, png_uyarisi);
        if (m_png)
            m_bilgi = png_create_info_struct(m_png);
        if (!m_png || !m_bilgi)
            throw Hata(QStringLiteral("'%1' yazılamadı: PNG kodlayıcısı başlatılamadı (bellek yetmedi). Diğer "
                                      "programları kapatıp yeniden deneyin.")
                           .arg(QDir::toNativeSeparators(yol)));
        korumali([&] {
            png_set_write_fn(m_png, &m_durum, png_yazmasi, png_bosaltmasi);
            png_set_compression_buffer_size(m_png, sikistirma_tamponu);
            png_set_compression_level(m_png, ayarlar.zlib_duzeyi);
            png_set_compression_strategy(m_png, ayarlar.zlib_stratejisi);
            png_set_filter(m_png, PNG_FILTER_TYPE_BASE, ayarlar.suzgecler);
            png_set_IHDR(m_png, m_bilgi, png_uint_32(genislik), png_uint_32(yukseklik), 8, PNG_COLOR_TYPE_RGB,
                         PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
            png_set_pHYs(m_png, m_bilgi, metre_basina_nokta, metre_basina_nokta, PNG_RESOLUTION_METER);
            png_write_info(m_png, m_bilgi);
            // RGB32 rows go in as they are; libpng drops the unused byte and reorders the channels.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
            png_set_bgr(m_png);
            png_set_filler(m_png, 0, PNG_FILLER_AFTER);
#else
            png_set_filler(m_png, 0, PNG_FILLER_BEFORE);
#endif
        });
    }

    PngAkisi(const PngAkisi&) = delete;
    PngAkisi& operator=(const PngAkisi&) = delete;

    ~PngAkisi() { png_destroy_write_struct(&m_png, &m_bilgi); }

    // Compresses every row of `bant` (RGB32, the picture's width), in order.
    void satirlari_yaz(const QImage& bant)
    {
        m_satirlar.resize(std::size_t(bant.height()));
        for (int y = 0; y < bant.height(); ++y)
            m_satirlar[std::size_t(y)] = const_cast<png_bytep>(bant.constScanLine(y)); // libpng copies rows before transforming
        korumali([&] { png_write_rows(m_png, m_satirlar.data(), png_uint_32(m_satirlar.size())); });
    }

    void bitir()
    {
        korumali([&] { png_write_end(m_png, m_bilgi); });
    }

private:
    template <class Is>
    void korumali(Is&& is)
    {
        if (!atlamali_calistir(is)) {
            if (!m_durum.dosya_hatasi.isEmpty())
                throw yazma_hatasi(m_yol, m_durum.dosya_hatasi);
            throw Hata(QStringLiteral("'%1' yazılamadı: PNG kodlayıcısı hata verdi (%2).")
                           .arg(QDir::toNativeSeparators(m_yol), QString::fromLatin1(m_durum.png_hatasi)));
        }
    }

    // The frame that libpng's error jumps back to. Nothing with a destructor lives between
    // here and libpng, so the jump skips no cleanup.
    template <class Is>
    bool atlamali_calistir(Is& is)
    {
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        is();
        return true;
    }

    QString m_yol;
    PngDurumu m_durum;
    png_structp m_png = nullptr;
    png_infop m_bilgi = nullptr;
    std::vector<png_bytep> m_satirlar;
};

// The program's own deflate encoder. zlib spends most of its time on bytes that are not worth
// it here: its hash tables slide and its checksum runs over every byte, while a picture of this
// program is mostly rows that repeat the row above and long runs of one colour. This encoder
// takes such rows and runs in a few instructions each, searches hash chains only in the rest,
// and compresses bands independently so that both cores can work at once.

constexpr int en_kisa_eslesme = 3;     // bytes, the shortest match deflate has
constexpr int en_uzun_eslesme = 258;   // bytes, the longest
constexpr int pencere = 32768;         // bytes a match may reach back
constexpr int hash_bitleri = 15;
// Measured on the default frequency table, shape graph and the 100-category chart: 4 candidates
// make the files 4 %, 12 % and 2 % larger than 16 do, 64 make them 1 %, 2 % and 5 % smaller for
// a fifth more time on the chart.
constexpr int zincir_siniri = 16;      // candidates tried per position
constexpr int yeterli_eslesme = 128;   // bytes: a match this long ends the search
constexpr int ekleme_siniri = 16;      // bytes: positions inside longer matches are not indexed
constexpr int kosu_esigi = 16;         // bytes of one repeated byte taken without searching
constexpr std::size_t blok_sembolu = std::size_t(1) << 16; // symbols per Huffman block

constexpr int harf_alfabesi = 286;     // literals, end of block, length codes
constexpr int mesafe_alfabesi = 30;
constexpr int blok_sonu = 256;
constexpr int en_uzun_kod = 15;        // bits, for literal/length and distance codes
constexpr int en_uzun_uzunluk_kodu = 7; // bits, for the code-length alphabet

// The symbols of the code-length alphabet in the order the block header stores them.
constexpr std::array<uint8_t, 19> uzunluk_kodu_sirasi{16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

struct UzunlukKodu {
    uint16_t kod;   // 0..28, added to 257
    uint8_t ek_bit;
    uint16_t taban;
};

// Length 3..258 to its code, extra bits and base (RFC 1951, 3.2.5).
const std::array<UzunlukKodu, en_uzun_eslesme + 1>& uzunluk_kodlari()
{
    static const auto tablo = [] {
        std::array<UzunlukKodu, en_uzun_eslesme + 1> t{};
        int taban = en_kisa_eslesme;
        for (int kod = 0; kod < 28; ++kod) {
            const int ek = kod < 8 ? 0 : (kod - 4) / 4;
            for (int u = taban; u < taban + (1 << ek) && u < en_uzun_eslesme; ++u)
                t[std::size_t(u)] = {uint16_t(kod), uint8_t(ek), uint16_t(taban)};
            taban += 1 << ek;
        }
        t[en_uzun_eslesme] = {28, 0, en_uzun_eslesme};
        return t;
    }();
    return tablo;
}

// Distance 1..32768 to its code (0..29); the extra bits are (code / 2 - 1) from code 4 on.
inline int mesafe_kodu(int mesafe)
{
    if (mesafe <= 4)
        return mesafe - 1;
    const int b = 31 - __builtin_clz(unsigned(mesafe - 1));
    return 2 * b + (((mesafe - 1) >> (b - 1)) & 1);
}

inline int mesafe_ek_biti(int kod) { return kod < 4 ? 0 : kod / 2 - 1; }
inline int mesafe_tabani(int kod) { return kod < 4 ? kod + 1 : ((2 + (kod & 1)) << (kod / 2 - 1)) + 1; }

// Deflate's bits go out least significant first.
class BitYazici {
public:
    explicit BitYazici(std::vector<uint8_t>& cikti)
        : m_cikti(cikti)
    {
    }

    // At most 32 bits at a time.
    void yaz(uint32_t deger, int bit)
    {
        m_tampon |= uint64_t(deger) << m_dolu;
        m_dolu += bit;
        if (m_dolu >= 32) {
            const std::size_t n = m_cikti.size();
            m_cikti.resize(n + 4);
            const uint32_t kelime = qToLittleEndian(uint32_t(m_tampon));
            std::memcpy(m_cikti.data() + n, &kelime, 4);
            m_tampon >>= 32;
            m_dolu -= 32;
        }
    }

    // Pads the last byte with zero bits.
    void bayta_hizala()
    {
        while (m_dolu > 0) {
            m_cikti.push_back(uint8_t(m_tampon));
            m_tampon >>= 8;
            m_dolu = std::max(m_dolu - 8, 0);
        }
        m_tampon = 0;
    }

private:
    std::vector<uint8_t>& m_cikti;
    uint64_t m_tampon = 0;
    int m_dolu = 0;
};

// Huffman code lengths of at most `en_uzun` bits for the symbols that occur; the others get 0.
// Optimal lengths by Moffat and Katajainen's in-place method, then the deepest codes are moved
// up until the lengths fit (the Kraft sum stays exactly 1).
void kod_uzunluklari(const uint32_t* siklik, int n, int en_uzun, uint8_t* uzunluk)
{
    struct Oge {
        uint32_t siklik;
        uint16_t sembol;
    };
    std::array<Oge, 288> ogeler;
    int m = 0;
    for (int i = 0; i < n; ++i) {
        uzunluk[i] = 0;
        if (siklik[i])
            ogeler[std::size_t(m++)] = {siklik[i], uint16_t(i)};
    }
    if (m == 0)
        return;
    if (m == 1) {
        uzunluk[ogeler[0].sembol] = 1;
        return;
    }
    std::sort(ogeler.begin(), ogeler.begin() + m,
              [](const Oge& a, const Oge& b) { return a.siklik != b.siklik ? a.siklik < b.siklik : a.sembol < b.sembol; });

    std::array<uint32_t, 288> a;
    for (int i = 0; i < m; ++i)
        a[std::size_t(i)] = ogeler[std::size_t(i)].siklik;
    a[0] += a[1];
    int kok = 0, yaprak = 2;
    for (int sonraki = 1; sonraki < m - 1; ++sonraki) {
        if (yaprak >= m || a[std::size_t(kok)] < a[std::size_t(yaprak)]) {
            a[std::size_t(sonraki)] = a[std::size_t(kok)];
            a[std::size_t(kok++)] = uint32_t(sonraki);
        } else {
            a[std::size_t(sonraki)] = a[std::size_t(yaprak++)];
        }
        if (yaprak >= m || (kok < sonraki && a[std::size_t(kok)] < a[std::size_t(yaprak)])) {
            a[std::size_t(sonraki)] += a[std::size_t(kok)];
            a[std::size_t(kok++)] = uint32_t(sonraki);
        } else {
            a[std::size_t(sonraki)] += a[std::size_t(yaprak++)];
        }
    }
    a[std::size_t(m - 2)] = 0;
    for (int sonraki = m - 3; sonraki >= 0; --sonraki)
        a[std::size_t(sonraki)] = a[a[std::size_t(sonraki)]] + 1;
    int bos = 1, kullanilan = 0, derinlik = 0;
    kok = m - 2;
    int sonraki = m - 1;
    while (bos > 0) {
        while (kok >= 0 && int(a[std::size_t(kok)]) == derinlik) {
            ++kullanilan;
            --kok;
        }
        while (bos > kullanilan) {
            a[std::size_t(sonraki--)] = uint32_t(derinlik);
            --bos;
        }
        bos = 2 * kullanilan;
        ++derinlik;
        kullanilan = 0;
    }

    std::array<int, 290> sayi{};
    for (int i = 0; i < m; ++i)
        ++sayi[std::min<std::size_t>(a[std::size_t(i)], 289)];
    for (int l = en_uzun + 1; l < int(sayi.size()); ++l) {
        sayi[std::size_t(en_uzun)] += sayi[std::size_t(l)];
        sayi[std::size_t(l)] = 0;
    }
    uint32_t toplam = 0;
    for (int l = en_uzun; l > 0; --l)
        toplam += uint32_t(sayi[std::size_t(l)]) << (en_uzun - l);
    while (toplam != (1u << en_uzun)) {
        --sayi[std::size_t(en_uzun)];
        for (int l = en_uzun - 1; l > 0; --l)
            if (sayi[std::size_t(l)]) {
                --sayi[std::size_t(l)];
                sayi[std::size_t(l + 1)] += 2;
                break;
            }
        --toplam;
    }
    // The most frequent symbols (the end of the sorted list) get the shortest codes.
    int j = m;
    for (int l = 1; l <= en_uzun; ++l)
        for (int k = sayi[std::size_t(l)]; k > 0; --k)
            uzunluk[ogeler[std::size_t(--j)].sembol] = uint8_t(l);
}

// Gives a code of a single symbol a second one, so that every code is complete.
void tamamla(uint32_t* siklik, int n)
{
    int kullanilan = 0;
    for (int i = 0; i < n; ++i)
        kullanilan += siklik[i] != 0;
    for (int i = 0; i < n && kullanilan < 2; ++i)
        if (!siklik[i]) {
            siklik[i] = 1;
            ++kullanilan;
        }
}

// Canonical codes for the lengths, bit-reversed as deflate writes them.
void kodlari_kur(const uint8_t* uzunluk, int n, uint16_t* kod)
{
    std::array<int, en_uzun_kod + 1> sayi{};
    for (int i = 0; i < n; ++i)
        ++sayi[uzunluk[i]];
    sayi[0] = 0;
    std::array<uint32_t, en_uzun_kod + 1> sonraki{};
    uint32_t k = 0;
    for (int b = 1; b <= en_uzun_kod; ++b) {
        k = (k + uint32_t(sayi[std::size_t(b - 1)])) << 1;
        sonraki[std::size_t(b)] = k;
    }
    for (int i = 0; i < n; ++i) {
        const int l = uzunluk[i];
        if (!l)
            continue;
        uint32_t c = sonraki[std::size_t(l)]++;
        uint32_t ters = 0;
        for (int b = 0; b < l; ++b, c >>= 1)
            ters = (ters << 1) | (c & 1);
        kod[i] = uint16_t(ters);
    }
}

// A literal (mesafe 0) or a match of `deger` bytes `mesafe` back.
struct Sembol {
    uint16_t deger;
    uint16_t mesafe;
};

// Turns runs of one byte, repeated rows and hash-chain matches of a band into dynamic Huffman
// blocks. A band is compressed on its own: no match reaches into the band before it.
class Kodlayici {
public:
    Kodlayici()
        : m_bas(std::size_t(1) << hash_bitleri)
        , m_onceki(pencere)
    {
        m_semboller.reserve(blok_sembolu);
    }

    // Starts a band whose deflate blocks are appended to `cikti`.
    void basla(std::vector<uint8_t>& cikti)
    {
        m_bitler.emplace(cikti);
        std::fill(m_bas.begin(), m_bas.end(), -1);
        sikliklari_sifirla();
    }

    // The row v[bas .. bas + n): a filter byte followed by zeros, the row above repeated.
    void tekrar_satiri(const uint8_t* v, int bas, int n)
    {
        harf(v[bas]);
        if (n > 1) {
            harf(0);
            kosu(n - 2, 0);
        }
    }

    // The row v[bas .. son), matched against itself and the band's earlier rows.
    void satir(const uint8_t* v, int bas, int son)
    {
        int p = bas;
        while (p < son) {
            const int kalan = std::min(son - p, en_uzun_eslesme);
            int en_iyi = 0;
            int en_iyi_mesafe = 1;
            if (p > 0) {
                en_iyi = ayni_bayt(v + p, v[p - 1], kalan);
                if (en_iyi >= kosu_esigi) {
                    eslesme(en_iyi, 1);
                    p += en_iyi;
                    continue;
                }
            }
            if (son - p >= 4) {
                uint32_t dort;
                std::memcpy(&dort, v + p, 4);
                const std::size_t h = karma(dort);
                int aday = m_bas[h];
                m_bas[h] = p;
                m_onceki[std::size_t(p) & (pencere - 1)] = aday;
                const int sinir = p - pencere;
                for (int zincir = zincir_siniri; aday > sinir && aday >= 0 && zincir > 0 && en_iyi < kalan; --zincir) {
                    uint32_t aday_dort;
                    std::memcpy(&aday_dort, v + aday, 4);
                    if (aday_dort == dort && v[aday + en_iyi] == v[p + en_iyi]) {
                        const int u = ortak_uzunluk(v + aday, v + p, kalan);
                        if (u > en_iyi) {
                            en_iyi = u;
                            en_iyi_mesafe = p - aday;
                            if (u >= yeterli_eslesme)
                                break;
                        }
                    }
                    const int sonraki = m_onceki[std::size_t(aday) & (pencere - 1)];
                    if (sonraki >= aday)
                        break;
                    aday = sonraki;
                }
            }
            if (en_iyi >= 4 || (en_iyi == en_kisa_eslesme && en_iyi_mesafe == 1)) {
                eslesme(en_iyi, en_iyi_mesafe);
                // Positions inside a long match would only lengthen the chains.
                const int ekle_son = std::min(p + std::min(en_iyi, ekleme_siniri), son - 3);
                for (int q = p + 1; q < ekle_son; ++q)
                    ekle(v, q);
                p += en_iyi;
            } else {
                harf(v[p]);
                ++p;
            }
        }
    }

    // Ends the band's last block and pads it to a whole byte with an empty stored block, so
    // that the next band's blocks can follow it byte for byte.
    void bitir()
    {
        blok_yaz();
        BitYazici& b = *m_bitler;
        b.yaz(0, 3); // not final, stored
        b.bayta_hizala();
        b.yaz(0x0000, 16);
        b.yaz(0xFFFF, 16);
        m_bitler.reset();
    }

private:
    static std::size_t karma(uint32_t dort) { return (dort * 2654435761u) >> (32 - hash_bitleri); }

    void ekle(const uint8_t* v, int q)
    {
        uint32_t dort;
        std::memcpy(&dort, v + q, 4);
        const std::size_t h = karma(dort);
        m_onceki[std::size_t(q) & (pencere - 1)] = m_bas[h];
        m_bas[h] = q;
    }

    // How many of the first `n` bytes at `p` equal `b`.
    static int ayni_bayt(const uint8_t* p, uint8_t b, int n)
    {
        const uint64_t desen = 0x0101010101010101ull * b;
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t kelime;
            std::memcpy(&kelime, p + i, 8);
            if (const uint64_t fark = kelime ^ desen)
                return i + (__builtin_ctzll(qToLittleEndian(fark)) >> 3);
        }
        while (i < n && p[i] == b)
            ++i;
        return i;
    }

    static int ortak_uzunluk(const uint8_t* a, const uint8_t* b, int n)
    {
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t x, y;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (const uint64_t fark = x ^ y)
                return i + (__builtin_ctzll(qToLittleEndian(fark)) >> 3);
        }
        while (i < n && a[i] == b[i])
            ++i;
        return i;
    }

    // `n` more copies of byte `b`, which the stream has just written.
    void kosu(int n, uint8_t b)
    {
        while (n >= en_kisa_eslesme) {
            int u = std::min(n, en_uzun_eslesme);
            if (n - u > 0 && n - u < en_kisa_eslesme)
                u = n - en_kisa_eslesme;
            eslesme(u, 1);
            n -= u;
        }
        while (n-- > 0)
            harf(b);
    }

    void harf(uint8_t c)
    {
        m_semboller.push_back({c, 0});
        ++m_harf_sikligi[c];
        if (m_semboller.size() == blok_sembolu)
            blok_yaz();
    }

    void eslesme(int uzunluk, int mesafe)
    {
        m_semboller.push_back({uint16_t(uzunluk), uint16_t(mesafe)});
        ++m_harf_sikligi[std::size_t(257 + uzunluk_kodlari()[std::size_t(uzunluk)].kod)];
        ++m_mesafe_sikligi[std::size_t(mesafe_kodu(mesafe))];
        if (m_semboller.size() == blok_sembolu)
            blok_yaz();
    }

    void sikliklari_sifirla()
    {
        m_harf_sikligi.fill(0);
        m_mesafe_sikligi.fill(0);
        m_semboller.clear();
    }

    // Writes the symbols gathered so far as one dynamic Huffman block (never the final one).
    void blok_yaz()
    {
        if (m_semboller.empty())
            return;
        BitYazici& b = *m_bitler;
        m_harf_sikligi[blok_sonu] = 1;
        tamamla(m_harf_sikligi.data(), harf_alfabesi);
        tamamla(m_mesafe_sikligi.data(), mesafe_alfabesi);
        std::array<uint8_t, harf_alfabesi> harf_uzunlugu;
        std::array<uint8_t, mesafe_alfabesi> mesafe_uzunlugu;
        kod_uzunluklari(m_harf_sikligi.data(), harf_alfabesi, en_uzun_kod, harf_uzunlugu.data());
        kod_uzunluklari(m_mesafe_sikligi.data(), mesafe_alfabesi, en_uzun_kod, mesafe_uzunlugu.data());
        std::array<uint16_t, harf_alfabesi> harf_kodu{};
        std::array<uint16_t, mesafe_alfabesi> mesafe_kodu_{};
        kodlari_kur(harf_uzunlugu.data(), harf_alfabesi, harf_kodu.data());
        kodlari_kur(mesafe_uzunlugu.data(), mesafe_alfabesi, mesafe_kodu_.data());

        int hlit = harf_alfabesi;
        while (hlit > 257 && !harf_uzunlugu[std::size_t(hlit - 1)])
            --hlit;
        int hdist = mesafe_alfabesi;
        while (hdist > 1 && !mesafe_uzunlugu[std::size_t(hdist - 1)])
            --hdist;

        // Both length lists, run-length coded with the symbols 16 (repeat), 17 and 18 (zeros).
        std::array<uint8_t, harf_alfabesi + mesafe_alfabesi> uzunluklar;
        std::copy_n(harf_uzunlugu.begin(), hlit, uzunluklar.begin());
        std::copy_n(mesafe_uzunlugu.begin(), hdist, uzunluklar.begin() + hlit);
        const int toplam = hlit + hdist;
        struct UzunlukSembolu {
            uint8_t sembol;
            uint8_t ek;
        };
        std::vector<UzunlukSembolu> rle;
        rle.reserve(std::size_t(toplam));
        std::array<uint32_t, 19> rle_sikligi{};
        for (int i = 0; i < toplam;) {
            const uint8_t l = uzunluklar[std::size_t(i)];
            int tekrar = 1;
            while (i + tekrar < toplam && uzunluklar[std::size_t(i + tekrar)] == l)
                ++tekrar;
            i += tekrar;
            if (l == 0) {
                while (tekrar >= 11) {
                    const int k = std::min(tekrar, 138);
                    rle.push_back({18, uint8_t(k - 11)});
                    tekrar -= k;
                }
                if (tekrar >= 3) {
                    rle.push_back({17, uint8_t(tekrar - 3)});
                    tekrar = 0;
                }
            } else {
                rle.push_back({l, 0});
                --tekrar;
                while (tekrar >= 3) {
                    const int k = std::min(tekrar, 6);
                    rle.push_back({16, uint8_t(k - 3)});
                    tekrar -= k;
                }
            }
            while (tekrar-- > 0)
                rle.push_back({l, 0});
        }
        for (const UzunlukSembolu& r : rle)
            ++rle_sikligi[r.sembol];
        tamamla(rle_sikligi.data(), 19);
        std::array<uint8_t, 19> rle_uzunlugu;
        std::array<uint16_t, 19> rle_kodu{};
        kod_uzunluklari(rle_sikligi.data(), 19, en_uzun_uzunluk_kodu, rle_uzunlugu.data());
        kodlari_kur(rle_uzunlugu.data(), 19, rle_kodu.data());
        int hclen = 19;
        while (hclen > 4 && !rle_uzunlugu[uzunluk_kodu_sirasi[std::size_t(hclen - 1)]])
            --hclen;

        b.yaz(0, 1); // not final
        b.yaz(2, 2); // dynamic Huffman codes
        b.yaz(uint32_t(hlit - 257), 5);
        b.yaz(uint32_t(hdist - 1), 5);
        b.yaz(uint32_t(hclen - 4), 4);
        for (int i = 0; i < hclen; ++i)
            b.yaz(rle_uzunlugu[uzunluk_kodu_sirasi[std::size_t(i)]], 3);
        for (const UzunlukSembolu& r : rle) {
            b.yaz(rle_kodu[r.sembol], rle_uzunlugu[r.sembol]);
            if (r.sembol == 16)
                b.yaz(r.ek, 2);
            else if (r.sembol == 17)
                b.yaz(r.ek, 3);
            else if (r.sembol == 18)
                b.yaz(r.ek, 7);
        }

        const auto& uzunluk_tablosu = uzunluk_kodlari();
        for (const Sembol& s : m_semboller) {
            if (s.mesafe == 0) {
                b.yaz(harf_kodu[s.deger], harf_uzunlugu[s.deger]);
                continue;
            }
            const UzunlukKodu& u = uzunluk_tablosu[s.deger];
            const std::size_t uk = std::size_t(257 + u.kod);
            b.yaz(harf_kodu[uk] | (uint32_t(s.deger - u.taban) << harf_uzunlugu[uk]), harf_uzunlugu[uk] + u.ek_bit);
            const int mk = mesafe_kodu(s.mesafe);
            const int ek = mesafe_ek_biti(mk);
            b.yaz(mesafe_kodu_[std::size_t(mk)] | (uint32_t(s.mesafe - mesafe_tabani(mk)) << mesafe_uzunlugu[std::size_t(mk)]),
                  mesafe_uzunlugu[std::size_t(mk)] + ek);
        }
        b.yaz(harf_kodu[blok_sonu], harf_uzunlugu[blok_sonu]);
        sikliklari_sifirla();
    }

    std::vector<int> m_bas;    // newest position of each hash
    std::vector<int> m_onceki; // the position before it with the same hash, by position mod window
    std::vector<Sembol> m_semboller;
    std::array<uint32_t, harf_alfabesi> m_harf_sikligi{};
    std::array<uint32_t, mesafe_alfabesi> m_mesafe_sikligi{};
    std::optional<BitYazici> m_bitler;
};

// Adler-32 of `n` bytes, continuing `adler`; words of zeros cost one step each.
uint32_t adler_ekle(uint32_t adler, const uint8_t* p, std::size_t n)
{
    constexpr uint64_t taban = 65521;
    uint64_t s1 = adler & 0xFFFF;
    uint64_t s2 = adler >> 16;
    while (n > 0) {
        // s2 stays far below 2^64 for a stretch this long.
        const std::size_t parca = std::min<std::size_t>(n, 1 << 16);
        std::size_t i = 0;
        for (; i + 8 <= parca; i += 8) {
            uint64_t kelime;
            std::memcpy(&kelime, p + i, 8);
            if (kelime == 0) {
                s2 += 8 * s1;
                continue;
            }
            for (std::size_t k = 0; k < 8; ++k) {
                s1 += p[i + k];
                s2 += s1;
            }
        }
        for (; i < parca; ++i) {
            s1 += p[i];
            s2 += s1;
        }
        s1 %= taban;
        s2 %= taban;
        p += parca;
        n -= parca;
    }
    return uint32_t(s2 << 16 | s1);
}

// Adler-32 continued over `sifir` zero bytes.
uint32_t adler_sifirlar(uint32_t adler, std::size_t sifir)
{
    constexpr uint64_t taban = 65521;
    const uint64_t s1 = adler & 0xFFFF;
    const uint64_t s2 = ((adler >> 16) + (sifir % taban) * s1) % taban;
    return uint32_t(s2 << 16 | s1);
}

// Bands in parallel. Each worker paints a band, filters its rows and compresses them into whole
// deflate blocks; the calling thread writes the results in order as IDAT chunks and joins their
// checksums.

constexpr uint8_t sol_suzgeci = 1;     // PNG filter type "sub"
constexpr uint8_t yukari_suzgeci = 2;  // PNG filter type "up"
constexpr int bekleyen_bant_carpani = 2; // bands finished ahead of the writer, per worker

// One band's share of the zlib stream: its deflate blocks and the Adler-32 of its bytes.
struct BantSonucu {
    std::vector<uint8_t> veri;
    uint32_t adler = 1;
    qint64 uzunluk = 0; // filtered bytes
    bool hazir = false;
};

// The byte-wise difference a - b of two RGB32 pixels, each byte modulo 256.
inline quint32 bayt_farki(quint32 a, quint32 b)
{
    constexpr quint32 ust_bit = 0x80808080u;
    return ((a | ust_bit) - (b & ~ust_bit)) ^ ((a ^ ~b) & ust_bit);
}

// The red, green and blue bytes of a 0xAARRGGBB value, in that order from the lowest byte.
inline quint32 rgb(quint32 p) { return __builtin_bswap32(p) >> 8; }

// The index of the first pixel in [bas, n) where the rows differ, or n.
int ilk_fark(const quint32* a, const quint32* b, int bas, int n)
{
    int x = bas;
    for (; x + 2 <= n; x += 2) {
        uint64_t p, q;
        std::memcpy(&p, a + x, 8);
        std::memcpy(&q, b + x, 8);
        if (p != q)
            return a[x] != b[x] ? x : x + 1;
    }
    return x < n && a[x] == b[x] ? n : x;
}

// One past the last pixel before `n` where the rows differ; `ilk` is known to differ.
int son_fark(const quint32* a, const quint32* b, int ilk, int n)
{
    int x = n;
    for (; x - 2 >= ilk; x -= 2) {
        uint64_t p, q;
        std::memcpy(&p, a + x - 2, 8);
        std::memcpy(&q, b + x - 2, 8);
        if (p != q)
            return a[x - 1] != b[x - 1] ? x : x - 1;
    }
    return x;
}

// Filters one row into `cikti` (filter byte and RGB): "up" against `ust`, or "sub" for the
// first row of a band, which must not depend on how another thread painted the row above it.
// Only the pixels from `ilk` (the first that differs from the row above) to the last that
// differs are computed; the rest are zeros. Returns that last one plus one.
int suz(const quint32* satir, const quint32* ust, int ilk, int genislik, uint8_t* cikti)
{
    uint8_t* o = cikti + 1;
    cikti[0] = ust ? yukari_suzgeci : sol_suzgeci;
    const int son = ust ? son_fark(satir, ust, ilk, genislik) : genislik;
    std::memset(o, 0, std::size_t(ilk) * 3);
    std::memset(o + std::size_t(son) * 3, 0, std::size_t(genislik - son) * 3);
    const auto fark = [&](int x) { return bayt_farki(satir[x], ust ? ust[x] : x > 0 ? satir[x - 1] : 0); };
    int x = ilk;
    // Four pixels make three whole words of output.
    for (; x + 4 <= son; x += 4) {
        if (ust) {
            uint64_t p0, p1, q0, q1;
            std::memcpy(&p0, satir + x, 8);
            std::memcpy(&p1, satir + x + 2, 8);
            std::memcpy(&q0, ust + x, 8);
            std::memcpy(&q1, ust + x + 2, 8);
            if (p0 == q0 && p1 == q1) {
                std::memset(o + 3 * x, 0, 12);
                continue;
            }
        }
        const quint32 c0 = rgb(fark(x)), c1 = rgb(fark(x + 1)), c2 = rgb(fark(x + 2)), c3 = rgb(fark(x + 3));
        qToLittleEndian(c0 | (c1 << 24), o + 3 * x);
        qToLittleEndian((c1 >> 8) | (c2 << 16), o + 3 * x + 4);
        qToLittleEndian((c2 >> 16) | (c3 << 8), o + 3 * x + 8);
    }
    for (; x < son; ++x) {
        const quint32 c = rgb(fark(x));
        o[3 * x] = uint8_t(c);
        o[3 * x + 1] = uint8_t(c >> 8);
        o[3 * x + 2] = uint8_t(c >> 16);
    }
    return son;
}

Hata bellek_hatasi(const QString& yol, int genislik, int satir)
{
    return Hata(QStringLiteral("'%1' çizilemedi: %2 × %3 piksellik bir şerit için bellek yetmedi. Diğer "
                               "programları kapatıp yeniden deneyin.")
                    .arg(QDir::toNativeSeparators(yol))
                    .arg(genislik)
                    .arg(satir));
}

// What one thread needs to turn bands into deflate blocks, made once per thread.
class BantIscisi {
public:
    BantIscisi(const BolgeRessami& ressam, const Cizim& cizim, int bant, const QString& yol)
        : m_ressam(ressam)
        , m_genislik(cizim.boyut.width())
        , m_satir_bayti(1 + 3 * m_genislik)
        , m_tampon(m_genislik, bant, QImage::Format_RGB32)
    {
        if (m_tampon.isNull())
            throw bellek_hatasi(yol, m_genislik, bant);
        m_suzulmus.resize(std::size_t(m_satir_bayti) * std::size_t(bant));
    }

    // Rows [ust, ust + satir) of the picture.
    BantSonucu isle(int ust, int satir)
    {
        QImage parca(m_tampon.bits(), m_genislik, satir, m_tampon.bytesPerLine(), QImage::Format_RGB32);
        m_ressam.boya(QRect(0, ust, m_genislik, satir), parca);

        BantSonucu sonuc;
        sonuc.uzunluk = qint64(m_satir_bayti) * satir;
        sonuc.veri.reserve(std::size_t(sonuc.uzunluk / 64) + 1024);
        m_kodlayici.basla(sonuc.veri);
        uint8_t* const v = m_suzulmus.data();
        for (int y = 0; y < satir; ++y) {
            const auto* bu = reinterpret_cast<const quint32*>(parca.constScanLine(y));
            const auto* onceki = y > 0 ? reinterpret_cast<const quint32*>(parca.constScanLine(y - 1)) : nullptr;
            const int bas = y * m_satir_bayti;
            const int ilk = onceki ? ilk_fark(bu, onceki, 0, m_genislik) : 0;
            if (onceki && ilk == m_genislik) {
                v[bas] = yukari_suzgeci;
                std::memset(v + bas + 1, 0, std::size_t(m_satir_bayti - 1));
                sonuc.adler = adler_sifirlar(adler_ekle(sonuc.adler, v + bas, 1), std::size_t(m_satir_bayti - 1));
                m_kodlayici.tekrar_satiri(v, bas, m_satir_bayti);
            } else {
                // Outside the pixels that changed the filtered row is zeros, which the checksum
                // passes over in one step.
                const int son = suz(bu, onceki, ilk, m_genislik, v + bas);
                uint32_t adler = adler_ekle(sonuc.adler, v + bas, 1);
                adler = adler_sifirlar(adler, std::size_t(ilk) * 3);
                adler = adler_ekle(adler, v + bas + 1 + 3 * ilk, std::size_t(son - ilk) * 3);
                sonuc.adler = adler_sifirlar(adler, std::size_t(m_genislik - son) * 3);
                m_kodlayici.satir(v, bas, bas + m_satir_bayti);
            }
        }
        m_kodlayici.bitir();
        return sonuc;
    }

private:
    const BolgeRessami& m_ressam;
    int m_genislik;
    int m_satir_bayti;
    QImage m_tampon;
    std::vector<uint8_t> m_suzulmus;
    Kodlayici m_kodlayici;
};

// Hands out bands to the workers and their results to the writer, in order. At most a few
// bands wait finished for the writer, so memory stays flat however tall the picture.
class BantSirasi {
public:
    BantSirasi(int bant_sayisi, int bekleyen_siniri)
        : m_sonuclar(std::size_t(bant_sayisi))
        , m_bekleyen_siniri(bekleyen_siniri)
    {
    }

    // The next band to work on, or -1 when there is none or the work stopped.
    int al()
    {
        std::unique_lock kilit(m_kilit);
        if (m_dur || m_siradaki >= int(m_sonuclar.size()))
            return -1;
        const int k = m_siradaki++;
        m_bosalma.wait(kilit, [&] { return m_dur || k < m_yazilan + m_bekleyen_siniri; });
        return m_dur ? -1 : k;
    }

    void birak(int k, BantSonucu sonuc)
    {
        std::lock_guard kilit(m_kilit);
        sonuc.hazir = true;
        m_sonuclar[std::size_t(k)] = std::move(sonuc);
        m_hazir.notify_all();
    }

    void hata(std::exception_ptr hata)
    {
        std::lock_guard kilit(m_kilit);
        if (!m_hata)
            m_hata = hata;
        m_dur = true;
        m_hazir.notify_all();
        m_bosalma.notify_all();
    }

    void durdur()
    {
        std::lock_guard kilit(m_kilit);
        m_dur = true;
        m_bosalma.notify_all();
    }

    // Waits for band `k`, takes it over and lets the workers run ahead by one more band.
    // Rethrows a worker's failure.
    BantSonucu bekle(int k)
    {
        std::unique_lock kilit(m_kilit);
        m_hazir.wait(kilit, [&] { return m_hata || m_sonuclar[std::size_t(k)].hazir; });
        if (m_hata)
            std::rethrow_exception(m_hata);
        BantSonucu sonuc = std::move(m_sonuclar[std::size_t(k)]);
        m_sonuclar[std::size_t(k)] = {};
        m_yazilan = k + 1;
        m_bosalma.notify_all();
        return sonuc;
    }

private:
    std::mutex m_kilit;
    std::condition_variable m_hazir;
    std::condition_variable m_bosalma;
    std::vector<BantSonucu> m_sonuclar;
    int m_bekleyen_siniri;
    int m_siradaki = 0;
    int m_yazilan = 0;
    bool m_dur = false;
    std::exception_ptr m_hata;
};

// The worker threads; they are stopped and joined however the writer leaves.
class Isciler {
public:
    Isciler(BantSirasi& sira, const Cizim& cizim, int bant, const QString& yol, int sayi)
        : m_sira(sira)
    {
        const int yukseklik = cizim.boyut.height();
        // The outlines of large texts are taken on a thread of their own. A font engine's
        // outlines depend a hair on what its thread did with that face before (the calling
        // thread measured texts at many sizes while describing the picture); a fresh thread
        // gives the same outlines every time. The workers' copies are made here.
        std::optional<BolgeRessami> ressam;
        std::exception_ptr hata;
        std::thread([&] {
            try {
                ressam.emplace(cizim);
            } catch (...) {
                hata = std::current_exception();
            }
        }).join();
        if (hata)
            std::rethrow_exception(hata);
        m_ressamlar.reserve(std::size_t(sayi));
        for (int i = 0; i < sayi; ++i)
            m_ressamlar.emplace_back(*ressam);
        try {
            for (int i = 0; i < sayi; ++i)
                m_iplikler.emplace_back([&sira, &cizim, &ressam = m_ressamlar[std::size_t(i)], bant, yol, yukseklik] {
                    try {
                        BantIscisi isci(ressam, cizim, bant, yol);
                        for (int k = sira.al(); k >= 0; k = sira.al()) {
                            const int ust = k * bant;
                            sira.birak(k, isci.isle(ust, std::min(bant, yukseklik - ust)));
                        }
                    } catch (const std::bad_alloc&) {
                        sira.hata(std::make_exception_ptr(bellek_hatasi(yol, cizim.boyut.width(), bant)));
                    } catch (...) {
                        sira.hata(std::current_exception());
                    }
                });
        } catch (...) {
            // A thread that could not be started: the ones that did are stopped before leaving.
            durdur();
            throw;
        }
    }

    ~Isciler() { durdur(); }

    Isciler(const Isciler&) = delete;
    Isciler& operator=(const Isciler&) = delete;

private:
    void durdur()
    {
        m_sira.durdur();
        for (std::thread& iplik : m_iplikler)
            iplik.join();
    }

    BantSirasi& m_sira;
    std::vector<BolgeRessami> m_ressamlar;
    std::vector<std::thread> m_iplikler;
};

// PNG chunks straight onto the file; a failed write throws Hata naming it.
class ParcaYazici {
public:
    ParcaYazici(QSaveFile& dosya, const QString& yol)
        : m_dosya(dosya)
        , m_yol(yol)
    {
    }

    void imza() { yaz(reinterpret_cast<const uint8_t*>("\x89PNG\r\n\x1a\n"), 8); }

    // One chunk whose data is the pieces one after another.
    void parca(const char tur[4], std::initializer_list<std::pair<const uint8_t*, std::size_t>> parcalar)
    {
        std::size_t uzunluk = 0;
        for (const auto& [veri, n] : parcalar)
            uzunluk += n;
        uint8_t bas[8];
        qToBigEndian(quint32(uzunluk), bas);
        std::memcpy(bas + 4, tur, 4);
        uLong crc = crc32(0, bas + 4, 4);
        yaz(bas, 8);
        for (const auto& [veri, n] : parcalar) {
            crc = crc32_z(crc, veri, n);
            yaz(veri, n);
        }
        uint8_t son[4];
        qToBigEndian(quint32(crc), son);
        yaz(son, 4);
    }

private:
    void yaz(const uint8_t* veri, std::size_t n)
    {
        if (n && m_dosya.write(reinterpret_cast<const char*>(veri), qint64(n)) != qint64(n))
            throw yazma_hatasi(m_yol, m_dosya.errorString());
    }

    QSaveFile& m_dosya;
    QString m_yol;
};

// Each worker holds a band in two forms (up to about 30 MB for the widest pictures), so more
// cores than this would cost memory the large tables must not take.
constexpr int en_cok_isci = 4;

int isci_sayisi(int bant_sayisi)
{
    return std::clamp(QThread::idealThreadCount(), 1, std::clamp(bant_sayisi, 1, en_cok_isci));
}

} // namespace

// The reference the bench compares the program's own encoder against. Measured on the 2800 x 3300
// frequency table and the 100-category column chart: the "up" filter alone at zlib level 6 takes
// about 40 % less time than libpng's adaptive choice among all five filters (what QImage::save
// uses) for files 1 % and 6 % larger. Levels below 6 switch zlib to its fast matcher and grow the
// files by 40 % or more.
PngAyarlari varsayilan_png_ayarlari()
{
    return {6, PNG_FILTER_UP, Z_DEFAULT_STRATEGY};
}

int bant_yuksekligi(int genislik)
{
    const qint64 satir_bayt = qint64(std::max(genislik, 1)) * 4;
    return int(std::clamp<qint64>(bant_bayt_siniri / satir_bayt, 1, bant_en_cok_satir));
}

void png_yaz(const Cizim& cizim, const QString& yol)
{
    tuval_boyutu_denetle(cizim.boyut.width(), cizim.boyut.height());
    const int genislik = cizim.boyut.width();
    const int yukseklik = cizim.boyut.height();
    const int bant = std::min(bant_yuksekligi(genislik), yukseklik);
    const int bant_sayisi = (yukseklik + bant - 1) / bant;

    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        throw acma_hatasi(yol, dosya);
    ParcaYazici png(dosya, yol);
    png.imza();
    uint8_t ihdr[13];
    qToBigEndian(quint32(genislik), ihdr);
    qToBigEndian(quint32(yukseklik), ihdr + 4);
    ihdr[8] = 8;  // bits per channel
    ihdr[9] = 2;  // colour type RGB
    ihdr[10] = 0; // deflate
    ihdr[11] = 0; // adaptive filtering, one filter byte per row
    ihdr[12] = 0; // not interlaced
    png.parca("IHDR", {{ihdr, sizeof ihdr}});
    uint8_t phys[9];
    qToBigEndian(quint32(metre_basina_nokta), phys);
    qToBigEndian(quint32(metre_basina_nokta), phys + 4);
    phys[8] = 1; // the unit is the metre
    png.parca("pHYs", {{phys, sizeof phys}});

    const int iplik = isci_sayisi(bant_sayisi);
    BantSirasi sira(bant_sayisi, iplik * bekleyen_bant_carpani);
    uint32_t adler = 1;
    {
        Isciler isciler(sira, cizim, bant, yol, iplik);
        // zlib header: deflate with a 32 KB window, no preset dictionary, the check bits.
        const uint8_t zlib_basligi[2] = {0x78, 0x01};
        for (int k = 0; k < bant_sayisi; ++k) {
            const BantSonucu sonuc = sira.bekle(k);
            png.parca("IDAT", {{zlib_basligi, k == 0 ? 2u : 0u}, {sonuc.veri.data(), sonuc.veri.size()}});
            adler = adler32_combine(adler, sonuc.adler, z_off_t(sonuc.uzunluk));
        }
    }
    // The final block (fixed codes, nothing but its end) and the checksum of all rows.
    uint8_t son[6] = {0x03, 0x00};
    qToBigEndian(quint32(adler), son + 2);
    png.parca("IDAT", {{son, sizeof son}});
    png.parca("IEND", {});
    if (!dosya.commit())
        throw yazma_hatasi(yol, dosya.errorString());
}

void png_yaz(const Cizim& cizim, const QString& yol, const PngAyarlari& ayarlar)
{
    tuval_boyutu_denetle(cizim.boyut.width(), cizim.boyut.height());
    const int genislik = cizim.boyut.width();
    const int yukseklik = cizim.boyut.height();
    const int bant = std::min(bant_yuksekligi(genislik), yukseklik);

    QImage tampon(genislik, bant, QImage::Format_RGB32);
    if (tampon.isNull())
        throw Hata(QStringLiteral("'%1' çizilemedi: %2 × %3 piksellik bir şerit için bellek yetmedi. Diğer "
                                  "programları kapatıp yeniden deneyin.")
                       .arg(QDir::toNativeSeparators(yol))
                       .arg(genislik)
                       .arg(bant));

    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        throw acma_hatasi(yol, dosya);

    PngAkisi akis(dosya, yol, genislik, yukseklik, ayarlar);
    for (int ust = 0; ust < yukseklik; ust += bant) {
        const int satir = std::min(bant, yukseklik - ust);
        // A view on the band buffer, so the last, shorter band needs no memory of its own.
        QImage parca(tampon.bits(), genislik, satir, tampon.bytesPerLine(), QImage::Format_RGB32);
        bolgeyi_boya(cizim, QRect(0, ust, genislik, satir), parca);
        akis.satirlari_yaz(parca);
    }
    akis.bitir();
    if (!dosya.commit())
        throw yazma_hatasi(yol, dosya.errorString());
}
