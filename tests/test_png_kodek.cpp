// The PNG codec alone, through its interfaces: the deflate encoders with zlib's inflate as the
// independent decoder, and the writer over a source of rows with Qt's PNG reader.

#include "kodlayicilar.h"
#include "png/png_yazici.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <zlib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

using Baytlar = std::vector<std::uint8_t>;

// The bytes of a zlib stream, inflated by zlib, which also checks the stream's Adler-32.
Baytlar ac(const Baytlar& akis, std::size_t beklenen)
{
    Baytlar cikti(beklenen + 1);
    uLongf uzunluk = uLongf(cikti.size());
    const int sonuc = uncompress(cikti.data(), &uzunluk, akis.data(), uLong(akis.size()));
    EXPECT_EQ(sonuc, Z_OK) << "zlib: " << zError(sonuc);
    cikti.resize(sonuc == Z_OK ? uzunluk : 0);
    return cikti;
}

// Rows as the writer hands them to the encoder: a filter byte, then three bytes per pixel.
// `tekrar` of every `tekrar + 1` rows repeat the row above, every other one as the "up" filter
// writes such a row (zeros) and the others byte for byte, so that both long runs and matches
// one row back occur.
Baytlar satirlar(int genislik, int satir_sayisi, int tekrar, std::mt19937& uretec)
{
    const std::size_t satir_bayti = 1 + 3 * std::size_t(genislik);
    Baytlar v;
    for (int y = 0; y < satir_sayisi; ++y) {
        const std::size_t bas = v.size();
        if (y % (tekrar + 1) == 0) {
            v.push_back(1);
            for (std::size_t i = 1; i < satir_bayti; ++i)
                v.push_back(uretec() % 4 == 0 ? std::uint8_t(uretec()) : 0);
        } else if (y % 2) {
            v.push_back(2);
            v.insert(v.end(), satir_bayti - 1, 0);
        } else {
            v.insert(v.end(), v.end() - std::ptrdiff_t(satir_bayti), v.end());
        }
        EXPECT_EQ(v.size() - bas, satir_bayti);
    }
    return v;
}

struct Girdi {
    std::string ad;
    Baytlar baytlar;
};

std::vector<Girdi> girdiler()
{
    std::mt19937 uretec(1951);
    std::vector<Girdi> g;
    g.push_back({"empty", {}});
    g.push_back({"one byte", {0x5a}});
    // Literals only: more symbols than one Huffman block holds.
    Baytlar rastgele(200'000);
    for (auto& b : rastgele)
        b = std::uint8_t(uretec());
    g.push_back({"random bytes", rastgele});
    g.push_back({"two megabytes of zeros", Baytlar(2'000'000, 0)});
    // Runs of every length around the longest match (258) and its multiples, each of another byte.
    Baytlar kosular;
    for (int n = 1; n <= 780; n += n < 20 || (n % 258) > 250 || (n % 258) < 8 ? 1 : 37)
        kosular.insert(kosular.end(), std::size_t(n), std::uint8_t(n * 7));
    g.push_back({"runs of many lengths", kosular});
    for (const int genislik : {1, 2, 87, 2800})
        g.push_back({"rows " + std::to_string(genislik) + " px wide",
                     satirlar(genislik, genislik < 100 ? 3000 : 40, 5, uretec)});
    return g;
}

} // namespace

TEST(Deflate, HerKodlayicininAkisiZlibIleBireBirAcilir)
{
    const std::vector<Girdi> liste = girdiler();
    for (const Sikistirici tur : butun_sikistiricilar) {
        for (const Girdi& g : liste) {
            // In one piece, and in pieces that end anywhere: inside a row, a run or a match.
            for (const std::size_t parca : {std::size_t(-1), std::size_t(65'537), std::size_t(1'000), std::size_t(7)}) {
                if (parca == 7 && g.baytlar.size() > 10'000)
                    continue;
                SCOPED_TRACE(std::string(sikistirici_adi(tur)) + ", " + g.ad + ", pieces of " + std::to_string(parca));
                const Baytlar akis = zlib_sikistir(g.baytlar.data(), g.baytlar.size(), tur, parca);
                ASSERT_EQ(ac(akis, g.baytlar.size()), g.baytlar);
            }
        }
    }
}

TEST(Deflate, ParcaKendiBaytlarininToplaminiVeUzunlugunuTasir)
{
    std::mt19937 uretec(7);
    const Baytlar veri = satirlar(87, 500, 3, uretec);
    for (const Sikistirici tur : butun_sikistiricilar) {
        SCOPED_TRACE(sikistirici_adi(tur));
        const auto kodlayici = deflate_kodlayici(tur);
        // The same encoder again and again: nothing of one piece may leak into the next.
        for (int tekrar = 0; tekrar < 3; ++tekrar) {
            const ZlibParcasi parca = kodlayici->sikistir(veri.data(), veri.size());
            EXPECT_EQ(parca.uzunluk, veri.size());
            EXPECT_EQ(parca.adler, adler32_z(1, veri.data(), veri.size()));
            // The piece alone, after a zlib header, inflates to the bytes and leaves the stream open.
            Baytlar akis(ZlibBirlestirici::baslik.begin(), ZlibBirlestirici::baslik.end());
            akis.insert(akis.end(), parca.bloklar.begin(), parca.bloklar.end());
            z_stream z{};
            ASSERT_EQ(inflateInit(&z), Z_OK);
            Baytlar cikti(veri.size() + 16);
            z.next_in = akis.data();
            z.avail_in = uInt(akis.size());
            z.next_out = cikti.data();
            z.avail_out = uInt(cikti.size());
            EXPECT_EQ(inflate(&z, Z_SYNC_FLUSH), Z_OK) << "the piece must not end the stream";
            EXPECT_EQ(z.avail_in, 0u);
            EXPECT_EQ(z.total_out, veri.size());
            EXPECT_EQ(z.data_type & (64 | 128 | 7), 128) << "after a whole block, on a byte boundary, not the final one";
            inflateEnd(&z);
            cikti.resize(z.total_out);
            EXPECT_EQ(cikti, veri);
        }
    }
}

namespace {

// A picture made in code: stripes, blocks, rows that repeat and noise, the same for any band.
std::uint32_t piksel(int x, int y)
{
    if ((y / 5) % 3 == 0)
        return 0xffffffffu;
    if (x % 37 < 4)
        return 0xff099369u;
    std::uint32_t h = std::uint32_t(x) * 2654435761u ^ std::uint32_t(y / 2) * 40503u;
    h ^= h >> 13;
    return (y % 11 == 0) ? 0xff000000u | (h & 0xffffffu) : 0xfff4fbf9u;
}

struct Ariza {
    int bantta = -1;          // the filler throws while filling this band
    bool bellek = false;      // std::bad_alloc, else std::runtime_error
    int doldurucuda = -1;     // the source cannot make its n-th filler
};

std::atomic<int> yasayan_doldurucu{0};

class OrnekDoldurucu : public BantDoldurucu {
public:
    OrnekDoldurucu(int genislik, int bant, Ariza ariza)
        : m_genislik(genislik)
        , m_bant(bant)
        , m_ariza(ariza)
    {
        ++yasayan_doldurucu;
    }
    ~OrnekDoldurucu() override { --yasayan_doldurucu; }

    void doldur(int ust, int satir, std::uint32_t* pikseller) override
    {
        if (ust / m_bant == m_ariza.bantta) {
            if (m_ariza.bellek)
                throw std::bad_alloc();
            throw std::runtime_error("boyanamadı");
        }
        for (int y = 0; y < satir; ++y)
            for (int x = 0; x < m_genislik; ++x)
                pikseller[std::size_t(y) * std::size_t(m_genislik) + std::size_t(x)] = piksel(x, ust + y);
    }

private:
    int m_genislik;
    int m_bant;
    Ariza m_ariza;
};

class OrnekKaynak : public SatirKaynagi {
public:
    OrnekKaynak(int genislik, int yukseklik, int bant, Ariza ariza = {})
        : m_genislik(genislik)
        , m_yukseklik(yukseklik)
        , m_bant(bant)
        , m_ariza(ariza)
    {
    }
    int genislik() const override { return m_genislik; }
    int yukseklik() const override { return m_yukseklik; }
    std::unique_ptr<BantDoldurucu> doldurucu() override
    {
        if (m_verilen++ == m_ariza.doldurucuda)
            throw std::bad_alloc();
        return std::make_unique<OrnekDoldurucu>(m_genislik, m_bant, m_ariza);
    }

private:
    int m_genislik;
    int m_yukseklik;
    int m_bant;
    Ariza m_ariza;
    int m_verilen = 0;
};

QByteArray yaz(SatirKaynagi& kaynak, const PngSecenekleri& secenekler)
{
    QByteArray dosya;
    png_kodla(kaynak, secenekler, [&](const std::uint8_t* veri, std::size_t n) {
        dosya.append(reinterpret_cast<const char*>(veri), qsizetype(n));
    });
    return dosya;
}

} // namespace

TEST(PngKodlayici, HerKodlayiciVeBantBoyuylaPikselleriGeriVerir)
{
    struct Durum {
        int genislik, yukseklik, bant, isci;
    };
    // One band, bands that leave a short one at the end, one row per band, more workers than bands.
    const Durum durumlar[] = {{1, 1, 512, 0}, {2, 9, 4, 2}, {87, 300, 64, 3}, {300, 41, 1, 4}, {1500, 70, 16, 0}};
    for (const Sikistirici tur : butun_sikistiricilar) {
        for (const Durum& d : durumlar) {
            SCOPED_TRACE(testing::Message() << sikistirici_adi(tur) << ", " << d.genislik << " x " << d.yukseklik
                                            << ", bands of " << d.bant << ", " << d.isci << " workers");
            OrnekKaynak kaynak(d.genislik, d.yukseklik, d.bant);
            PngSecenekleri secenekler;
            secenekler.bant_satiri = d.bant;
            secenekler.kodlayici = kodlayici_uretici(tur);
            secenekler.isci_sayisi = d.isci;
            const QImage okunan = QImage::fromData(yaz(kaynak, secenekler), "PNG");
            ASSERT_FALSE(okunan.isNull());
            ASSERT_EQ(okunan.size(), QSize(d.genislik, d.yukseklik));
            EXPECT_FALSE(okunan.hasAlphaChannel());
            const QImage rgb = okunan.convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < d.yukseklik; ++y)
                for (int x = 0; x < d.genislik; ++x)
                    ASSERT_EQ(rgb.pixel(x, y), piksel(x, y)) << "(" << x << ", " << y << ")";
        }
    }
}

// However a worker fails, the failure reaches the caller as it was thrown, every worker is
// stopped and its filler gone, and the file gets no end.
TEST(PngKodlayici, IscininHatasiCagiranaUlasirVeIscilerDurur)
{
    struct Durum {
        const char* ad;
        Ariza ariza;
        int baslamayan_iplik = -1; // this thread cannot be started
        bool hedef_dolu = false;   // the target refuses bytes once the first band has come
        const char* beklenen;
    };
    const Durum durumlar[] = {
        {"a worker runs out of memory in the third band", {2, true, -1}, -1, false, "bad_alloc"},
        {"a filler fails in the first band", {0, false, -1}, -1, false, "runtime_error"},
        {"a filler fails in the last band", {9, false, -1}, -1, false, "runtime_error"},
        {"the source cannot make the second filler", {-1, false, 1}, -1, false, "bad_alloc"},
        {"the second thread cannot be started", {}, 1, false, "system_error"},
        {"the first thread cannot be started", {}, 0, false, "system_error"},
        {"the target is full", {}, -1, true, "runtime_error"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        OrnekKaynak kaynak(300, 100, 10, d.ariza);
        PngSecenekleri secenekler;
        secenekler.bant_satiri = 10;
        secenekler.isci_sayisi = 3;
        int baslatilan = 0;
        secenekler.iplik_baslat = [&](std::function<void()> is) {
            if (baslatilan++ == d.baslamayan_iplik)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(is));
        };
        QByteArray dosya;
        std::string yakalanan = "nothing";
        try {
            png_kodla(kaynak, secenekler, [&](const std::uint8_t* veri, std::size_t n) {
                if (d.hedef_dolu && dosya.contains("IDAT"))
                    throw std::runtime_error("disk dolu");
                dosya.append(reinterpret_cast<const char*>(veri), qsizetype(n));
            });
        } catch (const std::bad_alloc&) {
            yakalanan = "bad_alloc";
        } catch (const std::system_error&) {
            yakalanan = "system_error";
        } catch (const std::runtime_error&) {
            yakalanan = "runtime_error";
        }
        EXPECT_EQ(yakalanan, d.beklenen);
        EXPECT_EQ(yasayan_doldurucu.load(), 0) << "a filler outlived the writer";
        EXPECT_FALSE(dosya.contains("IEND"));
    }
}

TEST(PngKodlayici, PikselsizYaDaCokGenisResmiReddeder)
{
    for (const auto& [genislik, yukseklik] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-1, 5}, std::pair{715'827'883, 1}}) {
        SCOPED_TRACE(testing::Message() << genislik << " x " << yukseklik);
        OrnekKaynak kaynak(genislik, yukseklik, 1);
        EXPECT_THROW(yaz(kaynak, PngSecenekleri{}), std::invalid_argument);
    }
}

// Text chunks come back through a reader's header; one PNG does not allow is refused before any
// byte is written.
TEST(PngKodlayici, MetinParcalariBaslikleOkunurGecersizAnahtarReddedilir)
{
    OrnekKaynak kaynak(8, 4, 1);
    PngSecenekleri secenekler;
    secenekler.metinler = {{"Tohum", "4294967295"}, {"Yorum", "iki"}};
    QByteArray png = yaz(kaynak, secenekler);
    QBuffer tampon(&png);
    QImageReader okuyucu(&tampon, "png");
    EXPECT_EQ(okuyucu.text(QStringLiteral("Tohum")), QStringLiteral("4294967295"));
    EXPECT_EQ(okuyucu.text(QStringLiteral("Yorum")), QStringLiteral("iki"));
    EXPECT_FALSE(okuyucu.read().isNull());

    for (const auto& [anahtar, metin] : {std::pair<std::string, std::string>{"", "x"}, {std::string(80, 'a'), "x"},
                                         {std::string("a\0b", 3), "x"}, {"a", std::string("x\0y", 3)}}) {
        secenekler.metinler = {{anahtar, metin}};
        QByteArray yazilan;
        const BaytHedefi hedef = [&](const std::uint8_t* veri, std::size_t n) {
            yazilan.append(reinterpret_cast<const char*>(veri), qsizetype(n));
        };
        EXPECT_THROW(png_kodla(kaynak, secenekler, hedef), std::invalid_argument);
        EXPECT_TRUE(yazilan.isEmpty());
    }
}
