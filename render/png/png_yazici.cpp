#include "png/png_yazici.h"

#include "png/kendi_deflate.h"

#include <QThread>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <mutex>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr uint8_t sol_suzgeci = 1;     // PNG filter type "sub"
constexpr uint8_t yukari_suzgeci = 2;  // PNG filter type "up"
constexpr int bekleyen_bant_carpani = 2; // bands finished ahead of the writer, per worker

// Fresh memory from the system costs a page fault for every 4 KB the first time it is written:
// for the two buffers of each worker that made the band work of the first two pictures of a run
// three to four times slower than that of later ones, whose buffers the allocator had kept by
// then. Buffers up to this size (a band of a 2800 px wide table takes 5.7 MB) are kept here
// instead, two for each of the most workers, for the workers of the next picture.
constexpr std::size_t saklanan_tampon_siniri = std::size_t(8) << 20; // bytes

class TamponDeposu {
public:
    static TamponDeposu& tek()
    {
        static TamponDeposu depo;
        return depo;
    }

    // The smallest kept block of at least `bayt` bytes, or none.
    std::unique_ptr<std::uint64_t[]> al(std::size_t bayt, std::size_t& kapasite)
    {
        std::lock_guard kilit(m_kilit);
        auto en_iyi = m_bloklar.end();
        for (auto it = m_bloklar.begin(); it != m_bloklar.end(); ++it)
            if (it->kapasite >= bayt && (en_iyi == m_bloklar.end() || it->kapasite < en_iyi->kapasite))
                en_iyi = it;
        if (en_iyi == m_bloklar.end())
            return nullptr;
        std::unique_ptr<std::uint64_t[]> blok = std::move(en_iyi->blok);
        kapasite = en_iyi->kapasite;
        m_bloklar.erase(en_iyi);
        return blok;
    }

    void birak(std::unique_ptr<std::uint64_t[]> blok, std::size_t kapasite)
    {
        if (kapasite > saklanan_tampon_siniri)
            return;
        std::lock_guard kilit(m_kilit);
        if (m_bloklar.size() < 2 * std::size_t(en_cok_isci))
            m_bloklar.push_back({std::move(blok), kapasite});
    }

private:
    struct Blok {
        std::unique_ptr<std::uint64_t[]> blok;
        std::size_t kapasite;
    };
    std::mutex m_kilit;
    std::vector<Blok> m_bloklar;
};

// A worker's buffer of at least `bayt` bytes, from the kept ones where one fits; it goes back
// there when the worker is done.
class Tampon {
public:
    explicit Tampon(std::size_t bayt)
        : m_blok(TamponDeposu::tek().al(bayt, m_kapasite))
    {
        if (!m_blok) {
            m_kapasite = (bayt + 7) / 8 * 8;
            m_blok = std::make_unique_for_overwrite<std::uint64_t[]>(m_kapasite / 8);
        }
    }
    ~Tampon() { TamponDeposu::tek().birak(std::move(m_blok), m_kapasite); }
    Tampon(const Tampon&) = delete;
    Tampon& operator=(const Tampon&) = delete;

    template <class T>
    T* veri() const
    {
        return reinterpret_cast<T*>(m_blok.get());
    }

private:
    std::size_t m_kapasite = 0;
    std::unique_ptr<std::uint64_t[]> m_blok;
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
    // Most rows repeat the row above: 8 pixels a step until they differ, then 2 to find where.
    for (; x + 8 <= n; x += 8) {
        uint64_t p[4], q[4];
        std::memcpy(p, a + x, 32);
        std::memcpy(q, b + x, 32);
        if (((p[0] ^ q[0]) | (p[1] ^ q[1]) | (p[2] ^ q[2]) | (p[3] ^ q[3])) != 0)
            break;
    }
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
// differs are computed; the rest are zeros.
void suz(const quint32* satir, const quint32* ust, int ilk, int genislik, uint8_t* cikti)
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
}

// What one thread needs to turn bands into pieces of the zlib stream, made once per thread.
class BantIscisi {
public:
    BantIscisi(BantDoldurucu& doldurucu, int genislik, int bant, const KodlayiciUretici& kodlayici)
        : m_doldurucu(doldurucu)
        , m_genislik(genislik)
        , m_satir_bayti(1 + 3 * std::size_t(genislik))
        , m_pikseller(std::size_t(genislik) * std::size_t(bant) * sizeof(quint32))
        , m_suzulmus(m_satir_bayti * std::size_t(bant))
        , m_kodlayici(kodlayici ? kodlayici() : kendi_kodlayici())
    {
    }

    // Rows [ust, ust + satir) of the picture.
    ZlibParcasi isle(int ust, int satir)
    {
        quint32* const pikseller = m_pikseller.veri<quint32>();
        m_doldurucu.doldur(ust, satir, pikseller);
        uint8_t* const v = m_suzulmus.veri<uint8_t>();
        for (int y = 0; y < satir; ++y) {
            const quint32* bu = pikseller + std::size_t(y) * std::size_t(m_genislik);
            const quint32* onceki = y > 0 ? bu - m_genislik : nullptr;
            uint8_t* const cikti = v + std::size_t(y) * m_satir_bayti;
            const int ilk = onceki ? ilk_fark(bu, onceki, 0, m_genislik) : 0;
            if (onceki && ilk == m_genislik) {
                cikti[0] = yukari_suzgeci;
                std::memset(cikti + 1, 0, m_satir_bayti - 1);
            } else {
                suz(bu, onceki, ilk, m_genislik, cikti);
            }
        }
        return m_kodlayici->sikistir(v, m_satir_bayti * std::size_t(satir));
    }

private:
    BantDoldurucu& m_doldurucu;
    int m_genislik;
    std::size_t m_satir_bayti;
    Tampon m_pikseller;
    Tampon m_suzulmus;
    std::unique_ptr<DeflateKodlayici> m_kodlayici;
};

// A band's piece of the zlib stream, once a worker has made it.
struct Sonuc {
    ZlibParcasi parca;
    bool hazir = false;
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

    void birak(int k, ZlibParcasi parca)
    {
        std::lock_guard kilit(m_kilit);
        m_sonuclar[std::size_t(k)] = {std::move(parca), true};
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
    ZlibParcasi bekle(int k)
    {
        std::unique_lock kilit(m_kilit);
        m_hazir.wait(kilit, [&] { return m_hata || m_sonuclar[std::size_t(k)].hazir; });
        if (m_hata)
            std::rethrow_exception(m_hata);
        ZlibParcasi parca = std::move(m_sonuclar[std::size_t(k)].parca);
        m_sonuclar[std::size_t(k)] = {};
        m_yazilan = k + 1;
        m_bosalma.notify_all();
        return parca;
    }

private:
    std::mutex m_kilit;
    std::condition_variable m_hazir;
    std::condition_variable m_bosalma;
    std::vector<Sonuc> m_sonuclar;
    int m_bekleyen_siniri;
    int m_siradaki = 0;
    int m_yazilan = 0;
    bool m_dur = false;
    std::exception_ptr m_hata;
};

// The worker threads; they are stopped and joined however the writer leaves.
class Isciler {
public:
    Isciler(BantSirasi& sira, SatirKaynagi& kaynak, const PngSecenekleri& secenekler, int bant, int sayi)
        : m_sira(sira)
    {
        const int genislik = kaynak.genislik();
        const int yukseklik = kaynak.yukseklik();
        m_doldurucular.reserve(std::size_t(sayi));
        for (int i = 0; i < sayi; ++i)
            m_doldurucular.push_back(kaynak.doldurucu());
        const auto baslat = secenekler.iplik_baslat
            ? secenekler.iplik_baslat
            : [](std::function<void()> is) { return std::thread(std::move(is)); };
        const KodlayiciUretici& kodlayici = secenekler.kodlayici;
        m_iplikler.reserve(std::size_t(sayi));
        try {
            for (int i = 0; i < sayi; ++i)
                m_iplikler.push_back(baslat([&sira, &doldurucu = *m_doldurucular[std::size_t(i)], genislik, yukseklik,
                                             bant, &kodlayici] {
                    try {
                        BantIscisi isci(doldurucu, genislik, bant, kodlayici);
                        for (int k = sira.al(); k >= 0; k = sira.al()) {
                            const int ust = k * bant;
                            sira.birak(k, isci.isle(ust, std::min(bant, yukseklik - ust)));
                        }
                    } catch (...) {
                        sira.hata(std::current_exception());
                    }
                }));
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
            if (iplik.joinable())
                iplik.join();
    }

    BantSirasi& m_sira;
    std::vector<std::unique_ptr<BantDoldurucu>> m_doldurucular;
    std::vector<std::thread> m_iplikler;
};

// PNG chunks straight onto the target.
class ParcaYazici {
public:
    explicit ParcaYazici(const BaytHedefi& hedef)
        : m_hedef(hedef)
    {
    }

    void imza() { yaz(reinterpret_cast<const uint8_t*>("\x89PNG\r\n\x1a\n"), 8); }

    // One chunk whose data is the pieces one after another.
    void parca(const char tur[4], std::initializer_list<std::span<const uint8_t>> parcalar)
    {
        std::size_t uzunluk = 0;
        for (const std::span<const uint8_t> veri : parcalar)
            uzunluk += veri.size();
        uint8_t bas[8];
        qToBigEndian(quint32(uzunluk), bas);
        std::memcpy(bas + 4, tur, 4);
        uLong crc = crc32(0, bas + 4, 4);
        yaz(bas, 8);
        for (const std::span<const uint8_t> veri : parcalar) {
            // zlib takes a null buffer, as an empty span may have, for a request of the initial value.
            if (veri.empty())
                continue;
            crc = crc32_z(crc, veri.data(), veri.size());
            yaz(veri.data(), veri.size());
        }
        uint8_t son[4];
        qToBigEndian(quint32(crc), son);
        yaz(son, 4);
    }

private:
    void yaz(const uint8_t* veri, std::size_t n)
    {
        if (n)
            m_hedef(veri, n);
    }

    const BaytHedefi& m_hedef;
};

int isci_sayisi(int istenen, int bant_sayisi)
{
    const int sayi = istenen > 0 ? istenen : std::min(QThread::idealThreadCount(), en_cok_isci);
    return std::clamp(sayi, 1, std::max(bant_sayisi, 1));
}

} // namespace

void png_kodla(SatirKaynagi& kaynak, const PngSecenekleri& secenekler, const BaytHedefi& hedef)
{
    const int genislik = kaynak.genislik();
    const int yukseklik = kaynak.yukseklik();
    // A row's filter byte and RGB bytes are counted in an int.
    if (genislik <= 0 || yukseklik <= 0 || genislik > (INT_MAX - 1) / 3)
        throw std::invalid_argument("a PNG row holds 1 to 715827882 pixels, and a PNG at least one row");
    for (const auto& [anahtar, metin] : secenekler.metinler)
        if (anahtar.empty() || anahtar.size() > 79 || anahtar.find('\0') != std::string::npos
            || metin.find('\0') != std::string::npos)
            throw std::invalid_argument("a tEXt keyword has 1 to 79 characters, and neither it nor its text a NUL");
    const int bant = std::clamp(secenekler.bant_satiri, 1, yukseklik);
    const int bant_sayisi = (yukseklik - 1) / bant + 1;

    ParcaYazici png(hedef);
    png.imza();
    uint8_t ihdr[13];
    qToBigEndian(quint32(genislik), ihdr);
    qToBigEndian(quint32(yukseklik), ihdr + 4);
    ihdr[8] = 8;  // bits per channel
    ihdr[9] = 2;  // colour type RGB
    ihdr[10] = 0; // deflate
    ihdr[11] = 0; // adaptive filtering, one filter byte per row
    ihdr[12] = 0; // not interlaced
    png.parca("IHDR", {ihdr});
    if (secenekler.metre_basina_nokta) {
        uint8_t phys[9];
        qToBigEndian(quint32(secenekler.metre_basina_nokta), phys);
        qToBigEndian(quint32(secenekler.metre_basina_nokta), phys + 4);
        phys[8] = 1; // the unit is the metre
        png.parca("pHYs", {phys});
    }
    for (const auto& [anahtar, metin] : secenekler.metinler) {
        const uint8_t ayirici = 0;
        png.parca("tEXt", {std::span(reinterpret_cast<const uint8_t*>(anahtar.data()), anahtar.size()),
                           std::span(&ayirici, 1),
                           std::span(reinterpret_cast<const uint8_t*>(metin.data()), metin.size())});
    }

    const int iplik = isci_sayisi(secenekler.isci_sayisi, bant_sayisi);
    BantSirasi sira(bant_sayisi, iplik * bekleyen_bant_carpani);
    ZlibBirlestirici zlib(
        [&](std::initializer_list<std::span<const uint8_t>> parcalar) { png.parca("IDAT", parcalar); });
    {
        Isciler isciler(sira, kaynak, secenekler, bant, iplik);
        for (int k = 0; k < bant_sayisi; ++k)
            zlib.ekle(sira.bekle(k));
    }
    zlib.bitir();
    png.parca("IEND", {});
}
