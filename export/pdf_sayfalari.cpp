#include "pdf_sayfalari.h"

#include "ayarlar.h"
#include "hata.h"
#include "olculer.h"
#include "yeni_dosya.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <optional>

QPageLayout::Orientation sayfa_yonu(const Cizim& cizim)
{
    return cizim.boyut.width() > cizim.boyut.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPageLayout a4_duzeni(const Cizim& cizim)
{
    return QPageLayout(QPageSize(QPageSize::A4), sayfa_yonu(cizim),
                       QMarginsF(pdf_kenar_payi_mm, pdf_kenar_payi_mm, pdf_kenar_payi_mm, pdf_kenar_payi_mm),
                       QPageLayout::Millimeter);
}

QString ad_satiri()
{
    return QStringLiteral("Adı Soyadı: ____________________   Sınıfı: ________   Tarih: ____________");
}

namespace {

// The least share of its page-width size a picture is made to stay on one page.
constexpr qreal tek_sayfa_siniri = 0.8;
constexpr qreal tek_sayfa_kesilmez_siniri = 0.5;

// The largest of the ascending `kesmeler` in (ust, sinir].
std::optional<int> son_kesme(const std::vector<int>& kesmeler, int ust, int sinir)
{
    const auto sonraki = std::ranges::upper_bound(kesmeler, sinir);
    if (sonraki == kesmeler.begin() || *std::prev(sonraki) <= ust)
        return std::nullopt;
    return *std::prev(sonraki);
}

} // namespace

namespace {

// A graph on the fewest pages that keep its texts at en_kucuk_baski_yazisi, its categories shared
// out evenly (the first pages one more where they do not divide), at the largest scale at which
// every page's part fits the page, never above print size.
SayfaDuzeni kategori_duzeni(const KategoriParcalari& k, int yukseklik, QSizeF alan, qreal dpi, qreal ilk_pay)
{
    SayfaDuzeni d;
    d.kategorilere_gore = true;
    const qreal en_az_olcek = en_kucuk_baski_yazisi * dpi / 72 / k.yazi_boyu;
    const int sigan = std::max(1, int(std::floor((alan.width() / en_az_olcek - k.sabit_en) / k.kategori_eni)));
    const int n = std::max(k.kategori_sayisi, 1);
    const int sayfa = (n + sigan - 1) / sigan;
    const int en_cok = (n + sayfa - 1) / sayfa;
    d.olcek = std::min({alan.width() / (k.sabit_en + en_cok * k.kategori_eni), dpi / baski_dpi,
                        (alan.height() - ilk_pay) / std::max(yukseklik, 1)});
    d.sayfa_boyu = alan.height() / d.olcek;
    int ilk = 0;
    for (int s = 0; s < sayfa; ++s) {
        const int son = ilk + n / sayfa + (s < n % sayfa ? 1 : 0);
        d.parcalar.push_back({0, yukseklik, false, ilk, son});
        ilk = son;
    }
    return d;
}

} // namespace

SayfaDuzeni sayfa_duzeni(const Cizim& cizim, QSizeF alan, qreal dpi, qreal ilk_pay)
{
    SayfaDuzeni d;
    const int genislik = std::max(cizim.boyut.width(), 1);
    const int yukseklik = cizim.boyut.height();
    d.olcek = std::min(alan.width() / genislik, dpi / baski_dpi);
    // A graph whose texts would be too small to read on one page goes on in parts.
    if (const auto& k = cizim.kategori_parcalari;
        k && k->yazi_boyu * d.olcek * 72 / dpi < en_kucuk_baski_yazisi - 1e-9)
        return kategori_duzeni(*k, yukseklik, alan, dpi, ilk_pay);
    // A picture a little taller than a page is made small enough for one page rather than left
    // with a row or two on a second (with the first page's line above it); one that may not be
    // cut anywhere (a graph), unless that would take it below half its size.
    const qreal tek_sayfa = (alan.height() - ilk_pay) / std::max(yukseklik, 1);
    const bool kesilemez = cizim.kesme_yerleri.empty() && cizim.kat_kesmeleri.empty();
    if (tek_sayfa >= d.olcek * (kesilemez ? tek_sayfa_kesilmez_siniri : tek_sayfa_siniri))
        d.olcek = std::min(d.olcek, tek_sayfa);
    d.sayfa_boyu = alan.height() / d.olcek;
    const int bant = std::max(cizim.tekrar_alt - cizim.tekrar_ust, 0);
    const qreal ilk_bos = std::min(ilk_pay / d.olcek, d.sayfa_boyu / 2);

    int ust = 0;
    while (ust < yukseklik) {
        const bool ilk = d.parcalar.empty();
        // A band that would leave less than half a page for the rows is not repeated.
        bool tekrar = !ilk && bant > 0 && ust >= cizim.tekrar_alt && bant * 2 <= d.sayfa_boyu;
        const qreal bos = d.sayfa_boyu - (ilk ? ilk_bos : 0) - (tekrar ? bant : 0);
        const int sinir = ust + std::max(1, int(std::floor(bos)));
        int alt = yukseklik;
        if (sinir < yukseklik) {
            // The lowest row end on this page; for a row longer than a page, the lowest line
            // end in it; the page's bottom when there is neither. A row longer than a page
            // begins where the row before it ends, so as not to leave that page mostly empty.
            const std::optional<int> satir = son_kesme(cizim.kesme_yerleri, ust, sinir);
            const std::optional<int> kat = son_kesme(cizim.kat_kesmeleri, satir.value_or(ust), sinir);
            if (satir && kat) {
                const auto sonraki = std::ranges::upper_bound(cizim.kesme_yerleri, *satir);
                const int sonraki_alt = sonraki == cizim.kesme_yerleri.end() ? yukseklik : *sonraki;
                alt = sonraki_alt - *satir > d.sayfa_boyu - bant ? *kat : *satir;
            } else {
                alt = satir.value_or(kat.value_or(sinir));
            }
        }
        d.parcalar.push_back({ust, alt, tekrar});
        ust = alt;
    }
    return d;
}

namespace {

// A text with colour glyphs: a PDF holds such a face without anything a reader can draw, so
// its other glyphs stay text and the colour ones become a picture at the canvas's resolution.
// False, painting nothing, for a text without colour glyphs.
bool renkli_yaziyi_ciz(QPainter& ressam, const Yazi& y)
{
    const YaziDizileri dizileri = yazi_dizileri(y);
    if (!dizileri.renkli)
        return false;
    ressam.save();
    ressam.translate(y.capa);
    ressam.rotate(y.aci);
    ressam.setPen(y.renk);
    const QPointF kayma = dizileri.kayma;
    for (const QGlyphRun& dizi : dizileri.diziler) {
        const QRawFont yuz = dizi.rawFont();
        if (!renkli_yuz(yuz)) {
            ressam.drawGlyphRun(kayma, dizi);
            continue;
        }
        const QRect alan = renkli_dizi_kutusu(dizi, QPointF(0, 0)).toAlignedRect();
        QImage resim(alan.size(), QImage::Format_ARGB32_Premultiplied);
        resim.fill(Qt::transparent);
        {
            QPainter r(&resim);
            r.setPen(y.renk);
            r.drawGlyphRun(-alan.topLeft(), dizi);
        }
        ressam.drawImage(kayma + alan.topLeft(), resim);
    }
    ressam.restore();
    return true;
}

// A translucent line (the grid, which lies behind everything on the bare paper) as the opaque
// line of the colour it makes on the paper. Qt's PDF engine writes a translucent dashed line dash
// by dash as filled shapes (165 000 of them for a 100-category chart); an opaque one is one
// dashed stroke.
Cizgi kagitta_opak(Cizgi cizgi, const QColor& kagit)
{
    const auto karisim = [&](int renk, int zemin) {
        return int(std::lround(renk * cizgi.opaklik + zemin * (1 - cizgi.opaklik)));
    };
    cizgi.renk = QColor(karisim(cizgi.renk.red(), kagit.red()), karisim(cizgi.renk.green(), kagit.green()),
                        karisim(cizgi.renk.blue(), kagit.blue()));
    cizgi.opaklik = 1;
    return cizgi;
}

// Paints step `i` as paper needs it: colour glyphs as pictures, translucent lines opaque.
void adimi_kagida_ciz(QPainter& ressam, const Cizim& cizim, std::size_t i)
{
    if (const auto* yazi = std::get_if<Yazi>(&cizim.adimlar[i]); yazi && renkli_yaziyi_ciz(ressam, *yazi))
        return;
    if (const auto* cizgi = std::get_if<Cizgi>(&cizim.adimlar[i]); cizgi && cizgi->opaklik < 1) {
        adimi_ciz(ressam, kagitta_opak(*cizgi, cizim.zemin));
        return;
    }
    adimi_ciz(ressam, cizim.adimlar[i]);
}

// Paints the steps that touch the canvas rows `bolge`, clipped to them, but those `atla` marks.
// A text goes only on the part that holds its middle, so that a reader finds it once.
void bolgeyi_ciz(QPainter& ressam, const Cizim& cizim, const QRect& bolge, const std::vector<bool>& atla = {})
{
    ressam.save();
    ressam.setClipRect(bolge);
    if (cizim.zemin != QColor(Qt::white))
        ressam.fillRect(bolge, cizim.zemin);
    for (std::size_t i = 0; i < cizim.adimlar.size(); ++i) {
        const QRect& kapsam = cizim.kapsamlar[i];
        if (!kapsam.intersects(bolge) || (i < atla.size() && atla[i]))
            continue;
        if (std::holds_alternative<Yazi>(cizim.adimlar[i])) {
            const int orta = kapsam.center().y();
            if (orta < bolge.top() || orta > bolge.bottom())
                continue;
        }
        adimi_kagida_ciz(ressam, cizim, i);
    }
    ressam.restore();
}

// The names of the rows that the pages cut: each is painted at its row's top instead of its
// middle. `atla` marks their steps where they stand in the picture.
struct TasinanAdlar {
    std::vector<bool> atla;
    std::vector<const Cizim::SatirAdi*> adlar;
};

TasinanAdlar tasinan_adlar(const Cizim& cizim, const SayfaDuzeni& duzen)
{
    TasinanAdlar t;
    if (duzen.kategorilere_gore)
        return t;
    for (const Cizim::SatirAdi& ad : cizim.satir_adlari) {
        const bool kesilir = std::ranges::any_of(duzen.parcalar, [&](const SayfaParcasi& p) {
            return p.alt > ad.ust && p.alt < ad.alt;
        });
        if (!kesilir)
            continue;
        t.atla.resize(cizim.adimlar.size());
        for (std::size_t k = ad.ilk_adim; k < ad.son_adim; ++k)
            t.atla[k] = true;
        t.adlar.push_back(&ad);
    }
    return t;
}

// Paints the moved names whose new place lies on the canvas rows `bolge`.
void tasinan_adlari_ciz(QPainter& ressam, const Cizim& cizim, const TasinanAdlar& t, const QRect& bolge)
{
    for (const Cizim::SatirAdi* ad : t.adlar) {
        QRect kapsam;
        for (std::size_t k = ad->ilk_adim; k < ad->son_adim; ++k)
            kapsam |= cizim.kapsamlar[k];
        const int orta = kapsam.center().y() + ad->kayma;
        if (orta < bolge.top() || orta > bolge.bottom())
            continue;
        ressam.save();
        ressam.setClipRect(bolge);
        ressam.translate(0, ad->kayma);
        for (std::size_t k = ad->ilk_adim; k < ad->son_adim; ++k)
            adimi_kagida_ciz(ressam, cizim, k);
        ressam.restore();
    }
}

// The picture's own face for the name line, at ad_satiri_punto on a device of `dpi`: that of its
// first regular text, else its first.
QFont ad_satiri_fontu(const Cizim& cizim, qreal dpi)
{
    std::optional<QFont> ilk;
    for (const Adim& adim : cizim.adimlar) {
        if (const auto* yazi = std::get_if<Yazi>(&adim)) {
            if (!yazi->font.bold()) {
                ilk = yazi->font;
                break;
            }
            if (!ilk)
                ilk = yazi->font;
        }
    }
    QFont font = ilk.value_or(QFont());
    font.setBold(false);
    font.setPixelSize(int(std::lround(ad_satiri_punto * dpi / 72)));
    return font;
}

// The name line's font and the device units it keeps free at the top of the first page.
struct AdSatiri {
    QFont font;
    qreal pay = 0;
};

AdSatiri ad_satiri_duzeni(const Cizim& cizim, const QPagedPaintDevice& aygit, bool bos_kagit)
{
    if (!bos_kagit)
        return {};
    const QFont font = ad_satiri_fontu(cizim, aygit.logicalDpiY());
    return {font, QFontMetricsF(font, &aygit).height() * 2};
}

// What one page paints: a band of the picture's rows, or a part of a graph described on its own;
// `bolge` is where in it, in canvas px.
struct SayfaResmi {
    std::optional<Cizim> parca;
    QRect bolge;

    const Cizim& kaynak(const Cizim& cizim) const { return parca ? *parca : cizim; }
};

SayfaResmi sayfa_resmi(const Cizim& cizim, const SayfaDuzeni& duzen, const SayfaParcasi& p)
{
    if (!duzen.kategorilere_gore)
        return {std::nullopt, QRect(0, p.ust, cizim.boyut.width(), p.alt - p.ust)};
    Cizim parca = cizim.kategori_parcalari->parca(p.ilk_kategori, p.son_kategori);
    const QRect bolge(QPoint(0, 0), parca.boyut);
    return {std::move(parca), bolge};
}

} // namespace

void bolgeyi_kagida_ciz(QPainter& ressam, const Cizim& cizim, const QRect& bolge)
{
    bolgeyi_ciz(ressam, cizim, bolge);
}

int sayfa_sayisi(const Cizim& cizim, const QPagedPaintDevice& aygit, bool bos_kagit)
{
    const AdSatiri ad = ad_satiri_duzeni(cizim, aygit, bos_kagit);
    return int(sayfa_duzeni(cizim, QSizeF(aygit.width(), aygit.height()), aygit.logicalDpiY(), ad.pay).parcalar.size());
}

void pdf_sayfalarini_ciz(const Cizim& cizim, QPagedPaintDevice& aygit, QPainter& ressam, bool bos_kagit,
                         const std::vector<int>& sayfalar)
{
    const AdSatiri ad = ad_satiri_duzeni(cizim, aygit, bos_kagit);
    const SayfaDuzeni duzen = sayfa_duzeni(cizim, QSizeF(aygit.width(), aygit.height()), aygit.logicalDpiY(), ad.pay);
    const TasinanAdlar tasinan = tasinan_adlar(cizim, duzen);
    std::vector<int> sira = sayfalar;
    if (sira.empty())
        for (int s = 0; s < int(duzen.parcalar.size()); ++s)
            sira.push_back(s);

    bool ilk_basilan = true;
    for (const int s : sira) {
        if (s < 0 || s >= int(duzen.parcalar.size()))
            continue;
        const SayfaParcasi& p = duzen.parcalar[std::size_t(s)];
        if (!ilk_basilan)
            aygit.newPage();
        ilk_basilan = false;
        const SayfaResmi r = sayfa_resmi(cizim, duzen, p);
        const Cizim& kaynak = r.kaynak(cizim);
        ressam.save();
        // A picture narrower than the page (never drawn above its print size) stands in the middle.
        ressam.translate(std::max<qreal>(0, (aygit.width() - r.bolge.width() * duzen.olcek) / 2), 0);
        if (s == 0 && bos_kagit) {
            ressam.setFont(ad.font);
            ressam.setPen(Qt::black);
            ressam.drawText(QPointF(0, QFontMetricsF(ad.font, &aygit).ascent()), ad_satiri());
            ressam.translate(0, ad.pay);
        }
        ressam.scale(duzen.olcek, duzen.olcek);
        qreal y = 0; // canvas px from the top of the page's picture
        if (p.baslik_tekrari) {
            ressam.save();
            ressam.translate(0, y - cizim.tekrar_ust);
            bolgeyi_ciz(ressam, cizim, QRect(0, cizim.tekrar_ust, r.bolge.width(), cizim.tekrar_alt - cizim.tekrar_ust));
            ressam.restore();
            y += cizim.tekrar_alt - cizim.tekrar_ust;
        }
        ressam.translate(0, y - r.bolge.top());
        bolgeyi_ciz(ressam, kaynak, r.bolge, tasinan.atla);
        tasinan_adlari_ciz(ressam, kaynak, tasinan, r.bolge);
        ressam.restore();
    }
}

std::vector<int> basilacak_sayfalar(int toplam, const BaskiSecimi& secim)
{
    std::vector<int> secilen;
    if (secim.araliklar.isEmpty()) {
        for (int s = 0; s < toplam; ++s)
            secilen.push_back(s);
    } else {
        for (const QPageRanges::Range& a : secim.araliklar)
            for (int s = std::max(a.from, 1); s <= std::min(a.to, toplam); ++s)
                secilen.push_back(s - 1);
    }
    if (secim.sondan_basa)
        std::ranges::reverse(secilen);
    const int kez = secim.yazici_cogaltir ? 1 : std::max(secim.kopya, 1);
    std::vector<int> sira;
    if (secim.harmanla) {
        for (int k = 0; k < kez; ++k)
            sira.insert(sira.end(), secilen.begin(), secilen.end());
    } else {
        for (const int s : secilen)
            sira.insert(sira.end(), std::size_t(kez), s);
    }
    return sira;
}

void sayfalari_yazdir(const Cizim& cizim, QPagedPaintDevice& yazici, bool bos_kagit, const BaskiSecimi& secim)
{
    const std::vector<int> sira = basilacak_sayfalar(sayfa_sayisi(cizim, yazici, bos_kagit), secim);
    // A range beyond the last page prints nothing and says so, rather than an empty sheet.
    if (sira.empty())
        throw Hata(HataTuru::dosya, QStringLiteral("Seçilen sayfalar yok: resim %1 sayfa. Yazdırma penceresinde bu sayfalardan "
                                                   "birini seçin.")
                                        .arg(sayfa_sayisi(cizim, yazici, bos_kagit)));
    QPainter ressam;
    if (!ressam.begin(&yazici))
        throw Hata(HataTuru::dosya, QStringLiteral("Yazdırma başlatılamadı: yazıcı hazır değil. Yazıcının açık ve bağlı "
                                                   "olduğundan emin olup yeniden deneyin."));
    pdf_sayfalarini_ciz(cizim, yazici, ressam, bos_kagit, sira);
    if (!ressam.end())
        throw Hata(HataTuru::dosya, QStringLiteral("Yazdırma tamamlanamadı: sayfalar yazıcıya gönderilemedi."));
}

namespace {

// Lays out A4 on `yazici` and paints every page on it; `yol` names the PDF in messages.
void pdf_uret(const Cizim& cizim, QPdfWriter& yazici, bool bos_kagit, const QString& yol)
{
    pdf_boya(yazici, a4_duzeni(cizim), yol, [&](QPainter& ressam) { pdf_sayfalarini_ciz(cizim, yazici, ressam, bos_kagit); });
}

} // namespace

void pdf_boya(QPdfWriter& yazici, const QPageLayout& duzen, const QString& yol, const std::function<void(QPainter&)>& ciz)
{
    yazici.setCreator(QCoreApplication::applicationName());
    yazici.setResolution(int(baski_dpi));
    yazici.setPageLayout(duzen);
    QPainter ressam;
    if (!ressam.begin(&yazici))
        throw Hata(HataTuru::dosya, QStringLiteral("PDF dosyası yazılamadı: %1. Klasörün yazılabilir olduğundan emin olun.")
                                        .arg(QDir::toNativeSeparators(yol)));
    ciz(ressam);
    if (!ressam.end())
        throw Hata(HataTuru::dosya, QStringLiteral("PDF dosyası yazılamadı: %1.").arg(QDir::toNativeSeparators(yol)));
}

void pdf_yaz(const Cizim& cizim, const QString& yol, bool bos_kagit)
{
    QPdfWriter yazici(yol);
    pdf_uret(cizim, yazici, bos_kagit, yol);
}

QString pdf_kaydet(const Cizim& cizim, const QString& png_yolu, bool bos_kagit)
{
    QString yol = png_yolu;
    if (yol.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        yol.chop(4);
    const QString ek = yol.endsWith(bos_kagit_eki) ? bos_kagit_eki : QString();
    yol += QStringLiteral(".pdf");

    // Made whole in memory first (a few megabytes even for the longest tables), then written as
    // a picture is: into a file without a name that gets the first free one when it is complete.
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
        QPdfWriter yazici(&tampon);
        pdf_uret(cizim, yazici, bos_kagit, yol);
    }
    YeniDosya dosya(yol, ek, Yayimlama::kendiliginden);
    dosya.yaz(reinterpret_cast<const std::uint8_t*>(tampon.data().constData()), std::size_t(tampon.data().size()));
    return dosya.yayimla();
}
