#include "calisma_kagidi.h"
#include "cizim.h"
#include "cizim_hazirligi.h"
#include "grafik_komutu.h"
#include "hata.h"
#include "kodlayicilar.h"
#include "onizleme.h"
#include "pano.h"
#include "pdf_sayfalari.h"
#include "png_libpng.h"
#include "resim_satiri.h"
#include "resmi_kaydet.h"
#include "veritabani.h"

#include <QBuffer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRadialGradient>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

// Speed, file size and peak memory of the render command and its parts, on data sets made in
// code. Every benchmark measures wall-clock time (the writer uses more than one thread).
// Counters:
//   bayt     size of the PNG written
//   qt_orani that size divided by the size of QImage::save's PNG of the same pixels (only for
//            pictures of up to 80 million pixels, or GRAFIK_BENCH_QT_PIKSEL)
//   islemci_ms CPU time of all the process's threads per run (BM_komut): on a machine shared with
//            other work this moves less than the wall-clock time
//   tepe_MB  the process's peak resident memory while the benchmark ran: the high-water mark is
//            reset at its start, so it is this benchmark's own peak (all threads, Qt included)
//   piksel   width × height of the picture
//
// Run (from the build folder): bench/grafik_bench --benchmark_repetitions=5
//   --benchmark_report_aggregates_only=true --benchmark_filter=<name pattern>

namespace {

// The high-water mark of resident memory restarts at the current size (Linux: "5" written to
// clear_refs); VmHWM then holds this benchmark's peak alone. Memory the allocator kept from
// earlier benchmarks (the photo fixture alone is 48 MB) is handed back first.
void tepeyi_sifirla()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

double islemci_saniyesi()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double tepe_mb()
{
    std::ifstream durum("/proc/self/status");
    std::string satir;
    while (std::getline(durum, satir))
        if (satir.rfind("VmHWM:", 0) == 0)
            return std::stod(satir.substr(6)) / 1024.0;
    return 0;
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

// The pictures the picture kinds use, made once per run in a folder that lives as long as the
// process: a 1000 × 800 drawing with a transparent background (as a teacher's clip art) and a
// 4000 × 3000 JPEG with the grain of a photo.
class Resimler {
public:
    static const Resimler& al()
    {
        static const Resimler resimler;
        return resimler;
    }
    QString saydam() const { return m_klasor.filePath(QStringLiteral("elma.png")); }
    QString foto() const { return m_klasor.filePath(QStringLiteral("foto.jpg")); }

private:
    Resimler()
    {
        QImage elma(1000, 800, QImage::Format_ARGB32);
        elma.fill(Qt::transparent);
        {
            QPainter p(&elma);
            p.setRenderHint(QPainter::Antialiasing);
            QRadialGradient isik(QPointF(420, 360), 420);
            isik.setColorAt(0, QColor(255, 120, 110));
            isik.setColorAt(1, QColor(170, 10, 20));
            p.setBrush(isik);
            p.setPen(QPen(QColor(90, 0, 0), 8));
            p.drawEllipse(QPointF(500, 450), 330, 300);
            p.setBrush(QColor(40, 150, 60));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QRectF(520, 60, 200, 90));
            p.setPen(QPen(QColor(100, 60, 20), 22, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(500, 170), QPointF(470, 60));
        }
        elma.save(saydam(), "PNG");

        QImage fotograf(4000, 3000, QImage::Format_RGB32);
        std::mt19937 uretec(3);
        for (int y = 0; y < fotograf.height(); ++y) {
            auto* satir = reinterpret_cast<QRgb*>(fotograf.scanLine(y));
            for (int x = 0; x < fotograf.width(); ++x) {
                const int gurultu = int(uretec() % 24);
                satir[x] = qRgb((x / 16 + gurultu) % 256, (y / 12 + gurultu) % 256, ((x + y) / 28 + gurultu) % 256);
            }
        }
        fotograf.save(foto(), "JPEG", 90);
    }

    QTemporaryDir m_klasor;
};

enum class Veri { varsayilan, buyuk, kategori_100, foto_12 };

// The data set of one case. Picture kinds get the clip art (the photo for `foto_12`) as the
// one picture of every row, with a ratio of 1.
GrafikVerileri veriler_hazirla(GrafikTuru tur, Veri veri)
{
    GrafikVerileri veriler = varsayilan_veriler();
    QStringList kategoriler, degerler;
    switch (veri) {
    case Veri::varsayilan:
        break;
    case Veri::buyuk: // 30 categories, values spread evenly from 1 to 200
        for (int i = 0; i < 30; ++i) {
            kategoriler << QStringLiteral("Kategori %1").arg(i + 1);
            degerler << QString::number(1 + int(std::lround(199.0 * i / 29)));
        }
        break;
    case Veri::kategori_100:
        for (int i = 1; i <= 100; ++i) {
            kategoriler << QStringLiteral("Kategori %1").arg(i);
            degerler << QString::number(1 + (i * 37) % 100);
        }
        break;
    case Veri::foto_12:
        for (int i = 0; i < 12; ++i) {
            kategoriler << QStringLiteral("Kategori %1").arg(i + 1);
            degerler << QString::number(std::array{6, 8, 12, 10, 5, 9}[std::size_t(i % 6)]);
        }
        break;
    }
    if (!kategoriler.isEmpty()) {
        veriler[anahtar::kategoriler] = kategoriler.join(QStringLiteral(", "));
        veriler[anahtar::degerler] = degerler.join(QStringLiteral(", "));
    }
    if (resimli(tur))
        veriler[anahtar::dosyalar] = veri == Veri::foto_12 ? Resimler::al().foto() : Resimler::al().saydam();
    veriler[anahtar::oran] = QStringLiteral("1");
    return veriler;
}

struct Durum {
    std::string ad;
    GrafikTuru tur;
    Veri veri;
};

// A kind's name as benchmark names hold it, plain lower-case ASCII that a filter can type: its
// first word ("Sütun Grafiği" -> "sutun"), or the whole name joined by '_' when another kind's
// name starts with the same word.
std::string kisa_ad(GrafikTuru tur)
{
    const auto ilk_sozcuk = [](GrafikTuru t) { return tur_adi(t).section(QLatin1Char(' '), 0, 0); };
    const QString sozcuk = ilk_sozcuk(tur);
    const bool tek = std::ranges::count_if(grafik_turleri, [&](GrafikTuru t) { return ilk_sozcuk(t) == sozcuk; }) == 1;
    std::string ad;
    // Decomposed, a Turkish letter is its Latin base and a mark that is dropped; only the dotless
    // ı has no base to fall back on.
    for (const QChar c : (tek ? sozcuk : tur_adi(tur)).normalized(QString::NormalizationForm_D)) {
        if (c == u'ı')
            ad += 'i';
        else if (c == u' ')
            ad += '_';
        else if (c.unicode() < 128)
            ad += char(c.toLower().unicode());
    }
    return ad;
}

// Every kind of the table on the default and the large data, so that a new kind is benched as
// soon as it has its row, then the column chart's widest case and the shared photo.
const std::vector<Durum>& durumlar()
{
    static const std::vector<Durum> liste = [] {
        std::vector<Durum> d;
        for (const Veri veri : {Veri::varsayilan, Veri::buyuk})
            for (const GrafikTuru tur : grafik_turleri)
                d.push_back({kisa_ad(tur) + (veri == Veri::varsayilan ? "/varsayilan" : "/buyuk"), tur, veri});
        d.push_back({kisa_ad(GrafikTuru::sutun) + "/kategori_100", GrafikTuru::sutun, Veri::kategori_100});
        d.push_back({kisa_ad(GrafikTuru::sekil) + "/foto_12", GrafikTuru::sekil, Veri::foto_12});
        return d;
    }();
    return liste;
}

// The case of `tur` on `veri`, wherever the table puts it in the list.
const Durum& durum_bul(GrafikTuru tur, Veri veri)
{
    return *std::ranges::find_if(durumlar(), [&](const Durum& d) { return d.tur == tur && d.veri == veri; });
}

std::optional<Cizim> tarif_hazirla(const Durum& d, benchmark::State& durum)
{
    try {
        std::mt19937 rastgele(1);
        return turune_gore_ciz(veri_kumesi_oku(d.tur, veriler_hazirla(d.tur, d.veri)), rastgele);
    } catch (const Hata& e) {
        durum.SkipWithError(e.what());
    }
    return std::nullopt;
}

// The size of Qt's own PNG of the same pixels, measured once per picture. Pictures of more than
// 80 million pixels are left out (the tall picture tables take a minute and 1.5 GB each) unless
// the environment variable GRAFIK_BENCH_QT_PIKSEL raises that bound.
std::optional<qint64> qt_boyutu(const std::string& ad, const Cizim& cizim)
{
    bool sayi_mi = false;
    const qint64 siniri = qEnvironmentVariableIntValue("GRAFIK_BENCH_QT_PIKSEL", &sayi_mi);
    const double en_cok_piksel = sayi_mi ? double(siniri) : 80e6;
    if (double(cizim.boyut.width()) * cizim.boyut.height() > en_cok_piksel)
        return std::nullopt;
    static std::map<std::string, qint64> boyutlar;
    auto bulunan = boyutlar.find(ad);
    if (bulunan == boyutlar.end()) {
        QBuffer tampon;
        tampon.open(QIODevice::WriteOnly);
        tamamini_boya(cizim).save(&tampon, "PNG");
        bulunan = boyutlar.emplace(ad, tampon.size()).first;
    }
    return bulunan->second;
}

QImage bantlarla_boya_burada(const Cizim& cizim)
{
    const int genislik = cizim.boyut.width();
    const int bant = bant_yuksekligi(genislik);
    QImage resim(cizim.boyut, QImage::Format_RGB32);
    for (int ust = 0; ust < resim.height(); ust += bant) {
        const int satir = std::min(bant, resim.height() - ust);
        QImage parca(resim.scanLine(ust), genislik, satir, resim.bytesPerLine(), QImage::Format_RGB32);
        bolgeyi_boya(cizim, QRect(0, ust, genislik, satir), parca);
    }
    return resim;
}

// The picture painted band by band as the writer paints it, on a fresh thread: text that
// crosses the edge of a band is rasterized a hair differently from one painted whole, and large
// text on a thread that measured many sizes of its face before.
QImage bantlarla_boya(const Cizim& cizim)
{
    QImage resim;
    std::thread([&] { resim = bantlarla_boya_burada(cizim); }).join();
    return resim;
}

void piksel_say(benchmark::State& durum, const Cizim& cizim)
{
    durum.counters["piksel"] = double(cizim.boyut.width()) * cizim.boyut.height();
}

// The whole command as the button runs it, from the press to the written file and the cache
// row: key, lookup, parsing, drawing, PNG, row, with the program's own deflate encoder in the
// writer's workers, as the program has no other (BM_png compares the encoders). The file is
// removed after each run (outside the time) so that the next run misses the cache again, and the
// random colours start anew, so that every run draws the same picture as the one Qt's size is
// measured on.
void BM_komut(benchmark::State& durum, const Durum& d)
{
    const std::optional<Cizim> cizim = tarif_hazirla(d, durum);
    if (!cizim)
        return;
    const std::optional<qint64> qt = qt_boyutu(d.ad, *cizim);
    const GrafikVerileri veriler = veriler_hazirla(d.tur, d.veri);
    GeciciKlasor klasor;
    Veritabani conn = Veritabani::veritabani_ac();
    CizimAraclari araclar;
    araclar.rastgele.seed(1);
    double islemci = 0;
    tepeyi_sifirla();
    for (auto _ : durum) {
        try {
            const double bas = islemci_saniyesi();
            const CizimSonucu sonuc = grafik_olustur(d.tur, veriler, conn, araclar);
            islemci += islemci_saniyesi() - bas;
            durum.PauseTiming();
            if (sonuc.onbellekten)
                durum.SkipWithError("served from the cache");
            const qint64 bayt = QFileInfo(sonuc.dosya_yolu).size();
            durum.counters["bayt"] = double(bayt);
            if (qt)
                durum.counters["qt_orani"] = double(bayt) / double(*qt);
            QFile::remove(sonuc.dosya_yolu);
            araclar.rastgele.seed(1);
            durum.ResumeTiming();
        } catch (const Hata& e) {
            durum.SkipWithError(e.what());
            break;
        }
    }
    if (durum.iterations() > 0)
        durum.counters["islemci_ms"] = 1000 * islemci / double(durum.iterations());
    durum.counters["tepe_MB"] = tepe_mb();
}

// The renderer alone: data to picture description (pictures opened, decoded and shrunk).
void BM_tarif(benchmark::State& durum, const Durum& d)
{
    const VeriKumesi veri = veri_kumesi_oku(d.tur, veriler_hazirla(d.tur, d.veri));
    std::mt19937 rastgele(1);
    tepeyi_sifirla();
    for (auto _ : durum)
        benchmark::DoNotOptimize(turune_gore_ciz(veri, rastgele));
    durum.counters["tepe_MB"] = tepe_mb();
}

// The PDF of a description as the button makes it, A4 pages into memory (the file write left
// out): its time, its size and the memory it takes on top.
void BM_pdf(benchmark::State& durum, const Durum& d, Sayfa sayfa)
{
    Cizim cizim;
    try {
        VeriKumesi veri = veri_kumesi_oku(d.tur, veriler_hazirla(d.tur, d.veri));
        veri.sayfa = sayfa;
        std::mt19937 rastgele(1);
        cizim = turune_gore_ciz(veri, rastgele);
    } catch (const Hata& e) {
        durum.SkipWithError(e.what());
        return;
    }
    qint64 bayt = 0;
    int sayfalar = 0;
    tepeyi_sifirla();
    for (auto _ : durum) {
        QBuffer tampon;
        tampon.open(QIODevice::WriteOnly);
        {
            QPdfWriter yazici(&tampon);
            yazici.setResolution(300);
            yazici.setPageLayout(a4_duzeni(cizim));
            QPainter ressam(&yazici);
            pdf_sayfalarini_ciz(cizim, yazici, ressam, sayfa == Sayfa::bos_kagit);
            ressam.end();
            sayfalar = int(sayfa_duzeni(cizim, QSizeF(yazici.width(), yazici.height()), yazici.logicalDpiY(),
                                        0).parcalar.size());
        }
        bayt = tampon.size();
    }
    durum.counters["bayt"] = double(bayt);
    durum.counters["sayfa"] = sayfalar;
    durum.counters["tepe_MB"] = tepe_mb();
}

// A worksheet of kind `d` with its default given data and five questions, as "📄 PDF Olarak
// Kaydet" makes it in the worksheet window: its pages laid out, then written as one PDF with its
// answer key (to a file, as the window does); `bayt` and `sayfa` are the PDF's.
void BM_calisma_kagidi(benchmark::State& durum, const Durum& d)
{
    const GrafikVerileri veriler = veriler_hazirla(d.tur, d.veri);
    CalismaSecimi secim;
    secim.hedef = d.tur;
    secim.verilen = varsayilan_verilen(d.tur, !liste_engeli(veriler, d.tur));
    secim.soru_sayisi = 5;
    secim.liste_tohumu = 1;
    secim.renk_tohumu = 2;
    secim.soru_tohumu = 3;
    GeciciKlasor klasor;
    int sayfalar = 0;
    try {
        for (auto _ : durum) {
            const CalismaKagidi kagit = calisma_kagidi_hazirla(veriler, secim);
            calisma_pdf_yaz(kagit, QStringLiteral("kagit.pdf"));
            sayfalar = int(kagit.ogrenci.size() + kagit.cevap.size());
            durum.PauseTiming();
            QFile::remove(QStringLiteral("kagit.pdf"));
            durum.ResumeTiming();
        }
    } catch (const Hata& e) {
        durum.SkipWithError(e.what());
        return;
    }
    const CalismaKagidi kagit = calisma_kagidi_hazirla(veriler, secim);
    calisma_pdf_yaz(kagit, QStringLiteral("kagit.pdf"));
    durum.counters["bayt"] = double(QFileInfo(QStringLiteral("kagit.pdf")).size());
    durum.counters["sayfa"] = sayfalar;
}

// Painting alone: every band of the description rasterized on one thread, nothing compressed.
void BM_boya(benchmark::State& durum, const Durum& d)
{
    const std::optional<Cizim> cizim = tarif_hazirla(d, durum);
    if (!cizim)
        return;
    const int genislik = cizim->boyut.width();
    const int yukseklik = cizim->boyut.height();
    const int bant = std::min(bant_yuksekligi(genislik), yukseklik);
    QImage tampon(genislik, bant, QImage::Format_RGB32);
    tepeyi_sifirla();
    for (auto _ : durum)
        for (int ust = 0; ust < yukseklik; ust += bant) {
            const int satir = std::min(bant, yukseklik - ust);
            QImage parca(tampon.bits(), genislik, satir, tampon.bytesPerLine(), QImage::Format_RGB32);
            bolgeyi_boya(*cizim, QRect(0, ust, genislik, satir), parca);
        }
    durum.counters["tepe_MB"] = tepe_mb();
    piksel_say(durum, *cizim);
}

// A picture already painted, handed to the writer band by band, so that the writer's own work is
// timed without painting.
class HazirSatirlar : public SatirKaynagi {
public:
    explicit HazirSatirlar(const QImage& resim) : m_resim(resim) {}
    int genislik() const override { return m_resim.width(); }
    int yukseklik() const override { return m_resim.height(); }
    std::unique_ptr<BantDoldurucu> doldurucu() override
    {
        class Kopyaci : public BantDoldurucu {
        public:
            explicit Kopyaci(const QImage& resim) : m_kaynak(resim) {}
            void doldur(int ust, int satir, std::uint32_t* pikseller) override
            {
                const auto en = std::size_t(m_kaynak.width());
                for (int y = 0; y < satir; ++y)
                    std::memcpy(pikseller + std::size_t(y) * en, m_kaynak.constScanLine(ust + y), en * 4);
            }

        private:
            const QImage& m_kaynak;
        };
        return std::make_unique<Kopyaci>(m_resim);
    }

private:
    const QImage& m_resim;
};

// An encoder that compresses nothing, so that the writer's filtering is timed alone.
class BosKodlayici : public DeflateKodlayici {
public:
    ZlibParcasi sikistir(const std::uint8_t*, std::size_t n) override
    {
        ZlibParcasi parca;
        parca.uzunluk = n;
        return parca;
    }
};

// Where one press spends its processor time, each part on one thread in turn: the description
// (`tarif_ms`), painting every band (`boya_ms`), the writer's filtering with the band copies
// (`suzme_ms`) and the program's deflate encoder on top of it (`deflate_ms`), the writer's
// output thrown away. The writer's workers share painting, filtering and deflate among the cores;
// `taban_ms` is what the press could take at best on two: the description, then half of the
// rest.
void BM_asamalar(benchmark::State& durum, const Durum& d)
{
    const std::optional<Cizim> cizim = tarif_hazirla(d, durum);
    if (!cizim)
        return;
    const VeriKumesi veri = veri_kumesi_oku(d.tur, veriler_hazirla(d.tur, d.veri));
    const QImage resim = bantlarla_boya(*cizim);
    const int genislik = cizim->boyut.width();
    const int yukseklik = cizim->boyut.height();
    const int bant = std::min(bant_yuksekligi(genislik), yukseklik);
    QImage tampon(genislik, bant, QImage::Format_RGB32);
    HazirSatirlar kaynak(resim);
    PngSecenekleri suzme_secenekleri;
    suzme_secenekleri.isci_sayisi = 1;
    suzme_secenekleri.kodlayici = [] { return std::make_unique<BosKodlayici>(); };
    PngSecenekleri butun_secenekler;
    butun_secenekler.isci_sayisi = 1;
    const BaytHedefi at = [](const std::uint8_t*, std::size_t) {};
    std::mt19937 rastgele(1);
    std::array<double, 4> sureler{};
    for (auto _ : durum) {
        QElapsedTimer saat;
        saat.start();
        benchmark::DoNotOptimize(turune_gore_ciz(veri, rastgele));
        sureler[0] += double(saat.nsecsElapsed());
        saat.restart();
        for (int ust = 0; ust < yukseklik; ust += bant) {
            const int satir = std::min(bant, yukseklik - ust);
            QImage parca(tampon.bits(), genislik, satir, tampon.bytesPerLine(), QImage::Format_RGB32);
            bolgeyi_boya(*cizim, QRect(0, ust, genislik, satir), parca);
        }
        sureler[1] += double(saat.nsecsElapsed());
        saat.restart();
        png_kodla(kaynak, suzme_secenekleri, at);
        sureler[2] += double(saat.nsecsElapsed());
        saat.restart();
        png_kodla(kaynak, butun_secenekler, at);
        sureler[3] += double(saat.nsecsElapsed());
    }
    const double n = double(std::max<benchmark::IterationCount>(durum.iterations(), 1)) * 1e6;
    durum.counters["tarif_ms"] = sureler[0] / n;
    durum.counters["boya_ms"] = sureler[1] / n;
    durum.counters["suzme_ms"] = sureler[2] / n;
    durum.counters["deflate_ms"] = (sureler[3] - sureler[2]) / n;
    durum.counters["taban_ms"] = (sureler[0] + (sureler[1] + sureler[3]) / 2) / n;
    piksel_say(durum, *cizim);
}

void png_olc(benchmark::State& durum, const std::string& ad, const Cizim& cizim,
             const std::function<void(const Cizim&, const QString&)>& yaz)
{
    const std::optional<qint64> qt = qt_boyutu(ad, cizim);
    GeciciKlasor klasor;
    tepeyi_sifirla();
    for (auto _ : durum) {
        // The program's writer never replaces a picture: the last one goes first, outside the time.
        durum.PauseTiming();
        QFile::remove(QStringLiteral("resim.png"));
        durum.ResumeTiming();
        yaz(cizim, QStringLiteral("resim.png"));
    }
    durum.counters["tepe_MB"] = tepe_mb();
    const qint64 bayt = QFileInfo(QStringLiteral("resim.png")).size();
    durum.counters["bayt"] = double(bayt);
    if (qt) {
        durum.counters["qt_orani"] = double(bayt) / double(*qt);
        // A fast writer is only worth it if the file holds the very pixels of the picture.
        if (QImage(QStringLiteral("resim.png")).convertToFormat(QImage::Format_RGB32) != bantlarla_boya(cizim))
            durum.SkipWithError("the PNG does not hold the painted pixels");
    }
    piksel_say(durum, cizim);
}

// Painting and PNG encoding of a ready description with the deflate encoder `sikistirici`,
// written to a file.
void BM_png(benchmark::State& durum, const Durum& d, Sikistirici sikistirici)
{
    const std::optional<Cizim> cizim = tarif_hazirla(d, durum);
    if (cizim)
        png_olc(durum, d.ad, *cizim, [&](const Cizim& c, const QString& yol) { resmi_kaydet(c, yol, Yayimlama::kendiliginden, {}, kodlayici_uretici(sikistirici)); });
}

// The first press after start, in a process of its own (this program again, with the arguments
// of ilk_basis_sureci): Qt comes up and the database opens as at start-up, then start-up's
// set-up of drawing runs (with `hazirlikli`; at start-up it runs while the banner is typed), the
// pictures are opened as the data-entry window's save opens them, then "📊 Görseli Oluştur" is
// pressed on the data set of `d` six times. The time is the
// first press; `sonraki_ms` is the median of the five later ones in the same process, and
// `oran` the first divided by that; `islemci_orani` is the same ratio of the CPU time of all
// threads, which a busy machine moves less, and `ilk_sayfa` and `sonraki_sayfa` count the page
// faults of fresh memory. `hazirlik_ms` is how long the set-up took.
void BM_ilk_basis(benchmark::State& durum, std::size_t sira, bool hazirlikli)
{
    const Durum& d = durumlar()[sira];
    const GrafikVerileri veriler = veriler_hazirla(d.tur, d.veri);
    const char* const adlar[] = {"sonraki_ms", "hazirlik_ms", "ilk_islemci_ms", "sonraki_islemci_ms", "ilk_sayfa",
                                 "sonraki_sayfa"};
    std::map<std::string, double> toplam;
    double oran = 0, islemci_orani = 0;
    for (auto _ : durum) {
        QProcess surec;
        QStringList argumanlar{QStringLiteral("--ilk_basis=%1").arg(sira),
                               QStringLiteral("--dosyalar=") + veriler.value(anahtar::dosyalar)};
        if (hazirlikli)
            argumanlar << QStringLiteral("--hazirlikli");
        surec.start(QCoreApplication::applicationFilePath(), argumanlar);
        const QStringList sureler = surec.waitForFinished(60000) && surec.exitCode() == 0
            ? QString::fromUtf8(surec.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts)
            : QStringList();
        if (sureler.size() != 7) {
            durum.SkipWithError(("the first-press process failed: " + surec.readAllStandardError().toStdString()).c_str());
            break;
        }
        const double ilk_ms = sureler[0].toDouble();
        durum.SetIterationTime(ilk_ms / 1000);
        for (std::size_t i = 0; i < std::size(adlar); ++i)
            toplam[adlar[i]] += sureler[qsizetype(i) + 1].toDouble();
        oran += ilk_ms / sureler[1].toDouble();
        islemci_orani += sureler[3].toDouble() / sureler[4].toDouble();
    }
    if (durum.iterations() > 0) {
        const double n = double(durum.iterations());
        for (const auto& [ad, deger] : toplam)
            durum.counters[ad] = deger / n;
        durum.counters["oran"] = oran / n;
        durum.counters["islemci_orani"] = islemci_orani / n;
    }
}

// The minor page faults of the whole process so far: each is a page of memory touched first.
double sayfa_hatalari()
{
    rusage kullanim{};
    getrusage(RUSAGE_SELF, &kullanim);
    return double(kullanim.ru_minflt);
}

// The process that BM_ilk_basis starts. Prints the first press and the median of the later ones
// in milliseconds, the set-up, then the CPU milliseconds and the page faults of the first press
// and the median of the later ones.
int ilk_basis_sureci(int argc, char** argv, std::size_t sira, const QString& dosyalar, bool hazirlikli)
{
    QGuiApplication uygulama(argc, argv);
    QTemporaryDir klasor;
    QDir::setCurrent(klasor.path());
    Veritabani conn = Veritabani::veritabani_ac();
    QElapsedTimer saat;
    saat.start();
    if (hazirlikli)
        cizime_hazirlan();
    const double hazirlik_ms = double(saat.nsecsElapsed()) / 1e6;

    const Durum& d = durumlar()[sira];
    GrafikVerileri veriler = varsayilan_veriler();
    veriler[anahtar::dosyalar] = dosyalar;
    CizimAraclari araclar;
    // The pictures come from the data-entry window, whose save opens them before any press.
    resimleri_hazirla(veriler, araclar);
    std::vector<double> sureler, islemci, sayfalar;
    for (int i = 0; i < 6; ++i) {
        araclar.rastgele.seed(1);
        const double islemci_basi = islemci_saniyesi();
        const double sayfa_basi = sayfa_hatalari();
        saat.restart();
        const CizimSonucu sonuc = grafik_olustur(d.tur, veriler, conn, araclar);
        sureler.push_back(double(saat.nsecsElapsed()) / 1e6);
        islemci.push_back(1000 * (islemci_saniyesi() - islemci_basi));
        sayfalar.push_back(sayfa_hatalari() - sayfa_basi);
        if (sonuc.onbellekten)
            return 1;
        QFile::remove(sonuc.dosya_yolu);
    }
    const auto sonrakilerin_ortancasi = [](const std::vector<double>& v) {
        std::vector<double> sonrakiler(v.begin() + 1, v.end());
        std::nth_element(sonrakiler.begin(), sonrakiler.begin() + 2, sonrakiler.end());
        return sonrakiler[2];
    };
    std::printf("%.3f %.3f %.3f %.3f %.3f %.0f %.0f\n", sureler[0], sonrakilerin_ortancasi(sureler), hazirlik_ms,
                islemci[0], sonrakilerin_ortancasi(islemci), sayfalar[0], sonrakilerin_ortancasi(sayfalar));
    return 0;
}

// Opening, decoding and shrinking one picture as a picture row does.
void BM_resim_ac(benchmark::State& durum, bool foto)
{
    const QString yol = foto ? Resimler::al().foto() : Resimler::al().saydam();
    tepeyi_sifirla();
    for (auto _ : durum)
        benchmark::DoNotOptimize(resim_ac(yol));
    durum.counters["tepe_MB"] = tepe_mb();
}

// libpng's settings: zlib level, row filters and zlib strategy, on the frequency table of the
// defaults (2800 × 3300, mostly white with lines and text) and the column chart of 100
// categories (36000 px wide), on one thread. Measured on these two: the "up" filter alone at
// zlib level 6 takes about 40 % less time than libpng's adaptive choice among all five filters
// (what QImage::save uses) for files 1 % and 6 % larger; levels below 6 switch zlib to its fast
// matcher and grow the files by 40 % or more.
const int suzgecler[] = {PNG_ALL_FILTERS, PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_PAETH,
                         PNG_FILTER_SUB | PNG_FILTER_UP};
const int stratejiler[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_RLE};

const Durum& ayar_durumu(std::int64_t hangisi)
{
    return hangisi == 0 ? durum_bul(GrafikTuru::siklik, Veri::varsayilan)
                        : durum_bul(GrafikTuru::sutun, Veri::kategori_100);
}

void BM_png_ayarlari(benchmark::State& durum)
{
    const Durum& d = ayar_durumu(durum.range(0));
    const PngAyarlari ayarlar{int(durum.range(1)), suzgecler[durum.range(2)], stratejiler[durum.range(3)]};
    const std::optional<Cizim> cizim = tarif_hazirla(d, durum);
    if (cizim)
        png_olc(durum, d.ad, *cizim, [&](const Cizim& c, const QString& yol) {
            // On a fresh thread, as the program's writer paints: on this one, which has measured
            // many sizes of the faces, the large text of the wide chart comes out a hair different
            // from the bands png_olc checks the file against.
            std::thread([&] { libpng_ile_yaz(c, yol, ayarlar); }).join();
        });
}
void ayar_secenekleri(benchmark::internal::Benchmark* b)
{
    // {level, filter: 0 all 1 none 2 sub 3 up 4 paeth 5 sub+up, strategy: 0 default 1 filtered 2 rle}
    const std::vector<std::vector<std::int64_t>> secenekler = {
        {6, 0, 0}, {1, 0, 0}, {3, 0, 0}, {9, 0, 0}, {6, 1, 0}, {6, 2, 0}, {6, 3, 0}, {6, 4, 0}, {6, 5, 0},
        {1, 3, 0}, {3, 3, 0}, {4, 3, 0}, {5, 3, 0}, {7, 3, 0}, {6, 3, 1}, {6, 0, 1}, {6, 3, 2}, {6, 0, 2},
        {1, 1, 0}, {1, 2, 0}, {1, 4, 0}, {1, 3, 2}, {1, 4, 2},
        {0, 1, 0}, // no compression: the cost of painting alone
    };
    for (const std::int64_t resim : {0, 1})
        for (const auto& s : secenekler)
            b->Args({resim, s[0], s[1], s[2]});
    b->ArgNames({"resim", "duzey", "suzgec", "strateji"})->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
}
BENCHMARK(BM_png_ayarlari)->Apply(ayar_secenekleri);

// The encoders' fixed cost of a piece: 64 KB of picture-like bytes (runs and repeated rows)
// handed over in pieces of 1 byte to a band of rows. The program hands whole bands; the fuzz
// target may cut a megabyte into single bytes, where this cost is all that is measured.
void BM_parca_maliyeti(benchmark::State& durum)
{
    const Sikistirici tur = butun_sikistiricilar[std::size_t(durum.range(0))];
    const auto parca = std::size_t(durum.range(1));
    std::vector<std::uint8_t> veri(std::size_t(1) << 16);
    for (std::size_t i = 0; i < veri.size(); ++i)
        veri[i] = std::uint8_t((i % 997) / 61);
    for (auto _ : durum)
        benchmark::DoNotOptimize(zlib_sikistir(veri.data(), veri.size(), tur, parca));
    // Seconds per piece, shown with a unit prefix ("12u" is 12 microseconds).
    durum.counters["parca_basina"] = benchmark::Counter(double((veri.size() + parca - 1) / parca),
                                                        benchmark::Counter::kIsIterationInvariantRate
                                                            | benchmark::Counter::kInvert);
    durum.SetLabel(sikistirici_adi(tur));
}
BENCHMARK(BM_parca_maliyeti)
    ->ArgsProduct({{0, 1, 3}, {1, 64, 4096, 65536}})
    ->ArgNames({"kodlayici", "parca"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Qt's own writer on the whole picture in memory, for comparison.
void BM_qt_kaydet(benchmark::State& durum)
{
    const Durum& d = ayar_durumu(durum.range(0));
    const std::optional<Cizim> cizim = tarif_hazirla(d, durum);
    if (!cizim)
        return;
    GeciciKlasor klasor;
    tepeyi_sifirla();
    for (auto _ : durum)
        tamamini_boya(*cizim).save(QStringLiteral("resim.png"), "PNG");
    durum.counters["bayt"] = double(QFileInfo(QStringLiteral("resim.png")).size());
    durum.counters["tepe_MB"] = tepe_mb();
}
BENCHMARK(BM_qt_kaydet)->ArgName("resim")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A repeated request: one lookup by key and one look at the file.
void BM_onbellek_isabeti(benchmark::State& durum)
{
    GeciciKlasor klasor;
    Veritabani conn = Veritabani::veritabani_ac();
    CizimAraclari araclar;
    const GrafikVerileri veriler = varsayilan_veriler();
    const auto kucuk = [](const VeriKumesi&, std::mt19937&) {
        Cizim c;
        c.boyut = QSize(8, 8);
        return c;
    };
    grafik_olustur(GrafikTuru::sutun, veriler, conn, araclar, kucuk);
    tepeyi_sifirla();
    for (auto _ : durum) {
        const CizimSonucu sonuc = grafik_olustur(GrafikTuru::sutun, veriler, conn, araclar);
        if (!sonuc.onbellekten)
            durum.SkipWithError("not served from the cache");
    }
    durum.counters["tepe_MB"] = tepe_mb();
}
BENCHMARK(BM_onbellek_isabeti)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The clipboard payload of the frequency table of the defaults (2800 × 3300) as the program
// wrote it: read, decode, turn into bottom-up BGR rows.
void BM_pano_verisi(benchmark::State& durum)
{
    const std::optional<Cizim> cizim = tarif_hazirla(durum_bul(GrafikTuru::siklik, Veri::varsayilan), durum);
    if (!cizim)
        return;
    GeciciKlasor klasor;
    resmi_kaydet(*cizim, QStringLiteral("resim.png"));
    tepeyi_sifirla();
    for (auto _ : durum)
        benchmark::DoNotOptimize(pano_verisi(QStringLiteral("resim.png")));
    durum.counters["tepe_MB"] = tepe_mb();
    piksel_say(durum, *cizim);
}
BENCHMARK(BM_pano_verisi)->Unit(benchmark::kMillisecond)->UseRealTime();

// A table as tall as a tally of thousands draws it, 2800 × 130 000, written through libpng a row
// at a time: white rows, a grey rule every 150 rows and coloured cells, so that it compresses
// as a real table does rather than to nothing.
void uzun_tablo_yaz(const char* yol)
{
    constexpr int genislik = 2800, yukseklik = 130000;
    FILE* dosya = std::fopen(yol, "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop bilgi = png_create_info_struct(png);
    png_init_io(png, dosya);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, bilgi, genislik, yukseklik, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, bilgi);
    std::vector<png_byte> satir(std::size_t(genislik) * 3);
    for (int y = 0; y < yukseklik; ++y) {
        const int hucre = y % 150;
        for (int x = 0; x < genislik; ++x) {
            png_byte* p = &satir[std::size_t(x) * 3];
            const bool cizgi = hucre < 4 || x % 700 < 4;
            const bool renkli = !cizgi && hucre > 30 && hucre < 120 && x % 700 > 100 && x % 700 < 100 + (y / 150 * 37) % 500;
            p[0] = cizgi ? 120 : renkli ? png_byte(40 + (y / 150) % 200) : 255;
            p[1] = cizgi ? 120 : renkli ? 140 : 255;
            p[2] = cizgi ? 120 : renkli ? png_byte(200 - x / 700 * 40) : 255;
        }
        png_write_row(png, satir.data());
    }
    png_write_end(png, bilgi);
    png_destroy_write_struct(&png, &bilgi);
    std::fclose(dosya);
}

// The main window's preview of that table (its top part at 530 × 330, the note line 20) and,
// for scale, of the frequency table of the defaults (2800 × 3300) fitted whole. Counters:
// `tepe_MB` as above; `artis_MB` the peak above the memory held before the first preview.
void BM_onizleme(benchmark::State& durum)
{
    GeciciKlasor klasor;
    if (durum.range(0) == 1) {
        uzun_tablo_yaz("resim.png");
    } else {
        const std::optional<Cizim> cizim = tarif_hazirla(durum_bul(GrafikTuru::siklik, Veri::varsayilan), durum);
        if (!cizim)
            return;
        resmi_kaydet(*cizim, QStringLiteral("resim.png"));
    }
    tepeyi_sifirla();
    std::ifstream oncesi("/proc/self/status");
    double once = 0;
    for (std::string satir; std::getline(oncesi, satir);)
        if (satir.rfind("VmRSS:", 0) == 0)
            once = std::stod(satir.substr(6)) / 1024.0;
    for (auto _ : durum) {
        const Onizleme o = onizleme_oku(QStringLiteral("resim.png"), QSize(530, 330), 20);
        if (o.resim.isNull())
            durum.SkipWithError("önizleme okunamadı");
        benchmark::DoNotOptimize(o.resim.constBits());
    }
    durum.counters["tepe_MB"] = tepe_mb();
    durum.counters["artis_MB"] = tepe_mb() - once;
    durum.counters["dosya_MB"] = double(QFileInfo(QStringLiteral("resim.png")).size()) / (1 << 20);
}
BENCHMARK(BM_onizleme)->ArgName("uzun_tablo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Resident memory now, in MB.
double simdiki_mb()
{
    std::ifstream durum("/proc/self/status");
    std::string satir;
    while (std::getline(durum, satir))
        if (satir.rfind("VmRSS:", 0) == 0)
            return std::stod(satir.substr(6)) / 1024.0;
    return 0;
}

// "📋 Word'e Kopyala" on a tall tally table (2800 × 55 400: five rows of 1505 marks) as the
// program wrote it, with the offscreen platform's in-process clipboard. With `yapistir` the time
// runs on until a paste that asks for the BMP has it; without, it is the copy call alone, the
// time the window cannot answer. Counters: `artis_MB` the peak resident memory above what the
// process held before the copy (`tepe_MB` the peak itself), measured when the timed part ends;
// the clipboard is cleared between runs, outside the time.
void BM_panoya_koy(benchmark::State& durum, bool yapistir)
{
    GrafikVerileri veriler = varsayilan_veriler();
    veriler[anahtar::kategoriler] = QStringLiteral("A, B, C, D, E");
    veriler[anahtar::degerler] = QStringLiteral("1505, 1505, 1505, 1505, 1505");
    std::optional<Cizim> cizim;
    try {
        std::mt19937 rastgele(1);
        cizim = turune_gore_ciz(veri_kumesi_oku(GrafikTuru::cetele, veriler), rastgele);
    } catch (const Hata& e) {
        durum.SkipWithError(e.what());
        return;
    }
    GeciciKlasor klasor;
    resmi_kaydet(*cizim, QStringLiteral("resim.png"));
    QClipboard* pano = QGuiApplication::clipboard();
    double artis = 0, tepe = 0;
    for (auto _ : durum) {
        durum.PauseTiming();
        pano->clear();
        tepeyi_sifirla();
        const double once = simdiki_mb();
        durum.ResumeTiming();
        try {
            panoya_koy(QStringLiteral("resim.png"));
            if (yapistir) {
                const QMimeData* veri = pano->mimeData();
                if (!veri || veri->data(QStringLiteral("image/bmp")).size() != 14 + 40 + 8400 * 55400)
                    durum.SkipWithError("the BMP is not on the clipboard");
            }
        } catch (const Hata& e) {
            durum.SkipWithError(e.what());
            break;
        }
        durum.PauseTiming();
        tepe = std::max(tepe, tepe_mb());
        artis = std::max(artis, tepe_mb() - once);
        durum.ResumeTiming();
    }
    pano->clear();
    durum.counters["tepe_MB"] = tepe;
    durum.counters["artis_MB"] = artis;
    durum.counters["bayt"] = double(QFileInfo(QStringLiteral("resim.png")).size());
    piksel_say(durum, *cizim);
}
BENCHMARK_CAPTURE(BM_panoya_koy, kopya, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_panoya_koy, yapistir, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void durumlari_kaydet()
{
    for (const Durum& d : durumlar()) {
        benchmark::RegisterBenchmark(("BM_komut/" + d.ad + "/" + sikistirici_adi(Sikistirici::kendi)).c_str(), BM_komut, d)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_tarif/" + d.ad).c_str(), BM_tarif, d)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_boya/" + d.ad).c_str(), BM_boya, d)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        if (d.veri == Veri::varsayilan) {
            benchmark::RegisterBenchmark(("BM_asamalar/" + d.ad).c_str(), BM_asamalar, d)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("BM_calisma_kagidi/" + d.ad).c_str(), BM_calisma_kagidi, d)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        for (const Sayfa sayfa : {Sayfa::cevap_anahtari, Sayfa::bos_kagit})
            benchmark::RegisterBenchmark(("BM_pdf/" + d.ad + (sayfa == Sayfa::bos_kagit ? "/bos" : "/cevap")).c_str(),
                                         BM_pdf, d, sayfa)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        for (const Sikistirici s : butun_sikistiricilar)
            benchmark::RegisterBenchmark(("BM_png/" + d.ad + "/" + sikistirici_adi(s)).c_str(), BM_png, d, s)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    }
    for (std::size_t i = 0; i < durumlar().size(); ++i) {
        if (durumlar()[i].veri != Veri::varsayilan && durumlar()[i].veri != Veri::buyuk)
            continue;
        for (const bool hazirlikli : {false, true})
            benchmark::RegisterBenchmark(
                ("BM_ilk_basis/" + durumlar()[i].ad + (hazirlikli ? "/hazirlikli" : "/hazirliksiz")).c_str(),
                BM_ilk_basis, i, hazirlikli)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(5);
    }
    benchmark::RegisterBenchmark("BM_resim_ac/saydam_1000x800", BM_resim_ac, false)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_resim_ac/foto_4000x3000", BM_resim_ac, true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The process of one BM_ilk_basis run.
    std::optional<std::size_t> ilk_basis;
    QString dosyalar;
    bool hazirlikli = false;
    for (int i = 1; i < argc; ++i) {
        const QString arguman = QString::fromLocal8Bit(argv[i]);
        if (arguman.startsWith(QStringLiteral("--ilk_basis=")))
            ilk_basis = arguman.section(QLatin1Char('='), 1).toULongLong();
        else if (arguman.startsWith(QStringLiteral("--dosyalar=")))
            dosyalar = arguman.mid(arguman.indexOf(QLatin1Char('=')) + 1);
        else if (arguman == QStringLiteral("--hazirlikli"))
            hazirlikli = true;
    }
    if (ilk_basis)
        return ilk_basis_sureci(argc, argv, *ilk_basis, dosyalar, hazirlikli);

    QGuiApplication uygulama(argc, argv);
    // The written pictures are read back whole to check them; wide charts pass Qt's 256 MB default.
    QImageReader::setAllocationLimit(0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    durumlari_kaydet();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
