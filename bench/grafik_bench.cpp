#include "cizim.h"
#include "grafik_komutu.h"
#include "hata.h"
#include "metin.h"
#include "png_yazici.h"
#include "sutun_grafigi.h"
#include "tablo.h"
#include "veritabani.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <fstream>
#include <map>
#include <optional>

#include <sys/resource.h>

// Speed, file size and peak memory of drawing and writing pictures. Counters:
//   bayt     size of the PNG written
//   qt_orani that size divided by the size of QImage::save's PNG of the same pixels
//   tepe_MB  the process's peak resident memory while the benchmark ran (the peak is reset at
//            its start where the system allows it; otherwise it is the peak so far)

namespace {

void tepeyi_sifirla()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double tepe_mb()
{
    rusage kullanim{};
    getrusage(RUSAGE_SELF, &kullanim);
    return double(kullanim.ru_maxrss) / 1024.0;
}

// Every benchmark works in a folder of its own, as the program works in the teacher's.
class GeciciKlasor {
public:
    GeciciKlasor()
        : m_onceki(QDir::currentPath())
    {
        QDir::setCurrent(m_klasor.path());
    }
    ~GeciciKlasor() { QDir::setCurrent(m_onceki); }

private:
    QString m_onceki;
    QTemporaryDir m_klasor;
};

GrafikVerileri kategorili_veriler(int sayi, int en_buyuk_deger)
{
    GrafikVerileri veriler = varsayilan_veriler();
    QStringList kategoriler, degerler;
    for (int i = 1; i <= sayi; ++i) {
        kategoriler << QStringLiteral("Kategori %1").arg(i);
        degerler << QString::number(1 + (i * 37) % en_buyuk_deger);
    }
    veriler[anahtar::kategoriler] = kategoriler.join(QStringLiteral(", "));
    veriler[anahtar::degerler] = degerler.join(QStringLiteral(", "));
    return veriler;
}

VeriKumesi veri_kumesi(const QString& secim, const GrafikVerileri& veriler)
{
    VeriKumesi veri;
    veri.secim = secim;
    for (const QString& oge : virgul_bol(veriler.value(anahtar::kategoriler)))
        veri.kategoriler << kirp(oge);
    for (const QString& oge : virgul_bol(veriler.value(anahtar::degerler)))
        veri.degerler.push_back(sayi_oku(oge));
    veri.baslik = veriler.value(anahtar::baslik);
    veri.oran_degeri = sayi_oku(veriler.value(anahtar::oran));
    return veri;
}

enum Resim { tablo = 0, sutun_100 = 1, uzun_cetele = 2 };

// The pictures measured: the frequency table of the defaults (2800 × 3300, mostly white with
// lines and text), the column chart of 100 categories (36000 px wide) and a tall tally table.
std::optional<Cizim> resim_hazirla(Resim hangisi, benchmark::State& durum)
{
    try {
        CizimAraclari araclar;
        araclar.rastgele.seed(1);
        switch (hangisi) {
        case tablo:
            return turune_gore_ciz(veri_kumesi(tur::siklik, varsayilan_veriler()), varsayilan_veriler(), araclar);
        case sutun_100: {
            const GrafikVerileri veriler = kategorili_veriler(100, 100);
            return turune_gore_ciz(veri_kumesi(tur::sutun, veriler), veriler, araclar);
        }
        case uzun_cetele: {
            const GrafikVerileri veriler = kategorili_veriler(40, 120);
            return turune_gore_ciz(veri_kumesi(tur::cetele, veriler), veriler, araclar);
        }
        }
    } catch (const Hata& e) {
        durum.SkipWithError(e.what());
    }
    return std::nullopt;
}

// The size of Qt's own PNG of the same pixels, measured once per picture.
qint64 qt_boyutu(Resim hangisi, const Cizim& cizim)
{
    static std::map<Resim, qint64> boyutlar;
    auto bulunan = boyutlar.find(hangisi);
    if (bulunan == boyutlar.end()) {
        QBuffer tampon;
        tampon.open(QIODevice::WriteOnly);
        tamamini_boya(cizim).save(&tampon, "PNG");
        bulunan = boyutlar.emplace(hangisi, tampon.size()).first;
    }
    return bulunan->second;
}

void png_olc(benchmark::State& durum, Resim hangisi, const PngAyarlari& ayarlar)
{
    const std::optional<Cizim> cizim = resim_hazirla(hangisi, durum);
    if (!cizim)
        return;
    const qint64 qt = qt_boyutu(hangisi, *cizim);
    GeciciKlasor klasor;
    tepeyi_sifirla();
    for (auto _ : durum)
        png_yaz(*cizim, QStringLiteral("resim.png"), ayarlar);
    const qint64 bayt = QFileInfo(QStringLiteral("resim.png")).size();
    durum.counters["bayt"] = double(bayt);
    durum.counters["qt_orani"] = double(bayt) / double(qt);
    durum.counters["tepe_MB"] = tepe_mb();
    durum.counters["piksel"] = double(cizim->boyut.width()) * cizim->boyut.height();
}

void BM_png_yaz(benchmark::State& durum)
{
    png_olc(durum, Resim(durum.range(0)), varsayilan_png_ayarlari());
}
BENCHMARK(BM_png_yaz)->ArgName("resim")->Arg(tablo)->Arg(sutun_100)->Arg(uzun_cetele)->Unit(benchmark::kMillisecond);

// The alternatives to the default settings: zlib level, row filters and zlib strategy.
const int suzgecler[] = {PNG_ALL_FILTERS, PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_PAETH,
                         PNG_FILTER_SUB | PNG_FILTER_UP};
const int stratejiler[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_RLE};

void BM_png_ayarlari(benchmark::State& durum)
{
    const PngAyarlari ayarlar{int(durum.range(1)), suzgecler[durum.range(2)], stratejiler[durum.range(3)]};
    png_olc(durum, Resim(durum.range(0)), ayarlar);
}
void ayar_secenekleri(benchmark::internal::Benchmark* b)
{
    // {level, filter: 0 all 1 none 2 sub 3 up 4 paeth 5 sub+up, strategy: 0 default 1 filtered 2 rle}
    const std::vector<std::vector<std::int64_t>> secenekler = {
        {6, 0, 0}, {1, 0, 0}, {3, 0, 0}, {9, 0, 0}, {6, 1, 0}, {6, 2, 0}, {6, 3, 0}, {6, 4, 0}, {6, 5, 0},
        {1, 3, 0}, {3, 3, 0}, {4, 3, 0}, {5, 3, 0}, {7, 3, 0}, {6, 3, 1}, {6, 0, 1}, {6, 3, 2}, {6, 0, 2},
        {0, 1, 0}, // no compression: the cost of painting alone
    };
    for (const std::int64_t resim : {tablo, sutun_100})
        for (const auto& s : secenekler)
            b->Args({resim, s[0], s[1], s[2]});
    b->ArgNames({"resim", "duzey", "suzgec", "strateji"})->Unit(benchmark::kMillisecond)->Iterations(2);
}
BENCHMARK(BM_png_ayarlari)->Apply(ayar_secenekleri);

// Qt's own writer on the whole picture in memory, for comparison.
void BM_qt_kaydet(benchmark::State& durum)
{
    const std::optional<Cizim> cizim = resim_hazirla(Resim(durum.range(0)), durum);
    if (!cizim)
        return;
    GeciciKlasor klasor;
    tepeyi_sifirla();
    for (auto _ : durum)
        tamamini_boya(*cizim).save(QStringLiteral("resim.png"), "PNG");
    durum.counters["bayt"] = double(QFileInfo(QStringLiteral("resim.png")).size());
    durum.counters["tepe_MB"] = tepe_mb();
}
BENCHMARK(BM_qt_kaydet)->ArgName("resim")->Arg(tablo)->Arg(sutun_100)->Unit(benchmark::kMillisecond);

// A repeated request: one lookup by key and one look at the file.
void BM_onbellek_isabeti(benchmark::State& durum)
{
    GeciciKlasor klasor;
    Veritabani conn = Veritabani::veritabani_ac();
    CizimAraclari araclar;
    const GrafikVerileri veriler = varsayilan_veriler();
    const auto kucuk = [](const VeriKumesi&, const GrafikVerileri&, CizimAraclari&) {
        Cizim c;
        c.boyut = QSize(8, 8);
        return c;
    };
    grafik_olustur(tur::sutun, veriler, conn, araclar, kucuk);
    tepeyi_sifirla();
    for (auto _ : durum) {
        const CizimSonucu sonuc = grafik_olustur(tur::sutun, veriler, conn, araclar);
        if (!sonuc.onbellekten)
            durum.SkipWithError("not served from the cache");
    }
    durum.counters["tepe_MB"] = tepe_mb();
}
BENCHMARK(BM_onbellek_isabeti)->Unit(benchmark::kMicrosecond);

// A request that misses: parse, draw, write the PNG and record it. The file is removed after
// each run so that the next one misses again.
void BM_onbellek_iskasi(benchmark::State& durum)
{
    GeciciKlasor klasor;
    Veritabani conn = Veritabani::veritabani_ac();
    CizimAraclari araclar;
    const GrafikVerileri veriler =
        durum.range(0) == 0 ? varsayilan_veriler() : kategorili_veriler(int(durum.range(0)), int(durum.range(0)));
    tepeyi_sifirla();
    for (auto _ : durum) {
        try {
            const CizimSonucu sonuc = grafik_olustur(tur::sutun, veriler, conn, araclar);
            durum.PauseTiming();
            durum.counters["bayt"] = double(QFileInfo(sonuc.dosya_yolu).size());
            QFile::remove(sonuc.dosya_yolu);
            durum.ResumeTiming();
        } catch (const Hata& e) {
            durum.SkipWithError(e.what());
            break;
        }
    }
    durum.counters["tepe_MB"] = tepe_mb();
}
// 0 is the record's defaults (six categories).
BENCHMARK(BM_onbellek_iskasi)->ArgName("kategori")->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication uygulama(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
