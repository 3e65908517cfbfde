#include "pdf_sayfalari.h"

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

SayfaDuzeni sayfa_duzeni(const Cizim& cizim, QSizeF alan, qreal dpi, qreal ilk_pay)
{
    SayfaDuzeni d;
    const int genislik = std::max(cizim.boyut.width(), 1);
    const int yukseklik = cizim.boyut.height();
    d.olcek = std::min(alan.width() / genislik, dpi / baski_dpi);
    // A picture a little taller than a page is made small enough for one page rather than left
    // with a row or two on a second (with the first page's line above it); one that may not be
    // cut anywhere (a graph), unless that would take it below half its size.
    const qreal tek_sayfa = alan.height() / (yukseklik + ilk_pay);
    const bool kesilemez = cizim.kesme_yerleri.empty() && cizim.kat_kesmeleri.empty();
    if (tek_sayfa >= d.olcek * (kesilemez ? tek_sayfa_kesilmez_siniri : tek_sayfa_siniri))
        d.olcek = std::min(d.olcek, tek_sayfa);
    d.sayfa_boyu = alan.height() / d.olcek;
    const int bant = std::max(cizim.tekrar_alt - cizim.tekrar_ust, 0);

    int ust = 0;
    while (ust < yukseklik) {
        const bool ilk = d.parcalar.empty();
        // A band that would leave less than half a page for the rows is not repeated.
        bool tekrar = !ilk && bant > 0 && ust >= cizim.tekrar_alt && bant * 2 <= d.sayfa_boyu;
        const qreal bos = d.sayfa_boyu - (ilk ? std::min(ilk_pay, d.sayfa_boyu / 2) : 0) - (tekrar ? bant : 0);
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

// Paints the steps that touch the canvas rows `bolge`, clipped to them. A text goes only on
// the part that holds its middle, so that a reader finds it once.
void bolgeyi_ciz(QPainter& ressam, const Cizim& cizim, const QRect& bolge)
{
    ressam.save();
    ressam.setClipRect(bolge);
    if (cizim.zemin != QColor(Qt::white))
        ressam.fillRect(bolge, cizim.zemin);
    for (std::size_t i = 0; i < cizim.adimlar.size(); ++i) {
        const QRect& kapsam = cizim.kapsamlar[i];
        if (!kapsam.intersects(bolge))
            continue;
        if (std::holds_alternative<Yazi>(cizim.adimlar[i])) {
            const int orta = kapsam.center().y();
            if (orta < bolge.top() || orta > bolge.bottom())
                continue;
        }
        if (const auto* yazi = std::get_if<Yazi>(&cizim.adimlar[i]); yazi && renkli_yaziyi_ciz(ressam, *yazi))
            continue;
        if (const auto* cizgi = std::get_if<Cizgi>(&cizim.adimlar[i]); cizgi && cizgi->opaklik < 1) {
            adimi_ciz(ressam, kagitta_opak(*cizgi, cizim.zemin));
            continue;
        }
        adimi_ciz(ressam, cizim.adimlar[i]);
    }
    ressam.restore();
}

// The picture's own face for the name line: that of its first regular text, else its first.
QFont ad_satiri_fontu(const Cizim& cizim)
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
    // A fiftieth of the picture's width: about 10 pt when a table fills the page's width.
    font.setPixelSize(std::max(cizim.boyut.width() / 50, 8));
    return font;
}

} // namespace

void pdf_sayfalarini_ciz(const Cizim& cizim, QPagedPaintDevice& aygit, QPainter& ressam, bool bos_kagit)
{
    const QFont ad_fontu = ad_satiri_fontu(cizim);
    const QFontMetricsF ad_olcusu(ad_fontu);
    const qreal ilk_pay = bos_kagit ? ad_olcusu.height() * 2 : 0;
    const SayfaDuzeni duzen = sayfa_duzeni(cizim, QSizeF(aygit.width(), aygit.height()), aygit.logicalDpiY(), ilk_pay);
    const int genislik = cizim.boyut.width();

    for (std::size_t s = 0; s < duzen.parcalar.size(); ++s) {
        const SayfaParcasi& p = duzen.parcalar[s];
        if (s > 0)
            aygit.newPage();
        ressam.save();
        // A picture narrower than the page (never drawn above its print size) stands in the middle.
        ressam.translate(std::max<qreal>(0, (aygit.width() - genislik * duzen.olcek) / 2), 0);
        ressam.scale(duzen.olcek, duzen.olcek);
        qreal y = 0; // canvas px from the page's top
        if (s == 0 && bos_kagit) {
            ressam.setFont(ad_fontu);
            ressam.setPen(Qt::black);
            ressam.drawText(QPointF(0, ad_olcusu.ascent()), ad_satiri());
            y += ilk_pay;
        }
        if (p.baslik_tekrari) {
            ressam.save();
            ressam.translate(0, y - cizim.tekrar_ust);
            bolgeyi_ciz(ressam, cizim, QRect(0, cizim.tekrar_ust, genislik, cizim.tekrar_alt - cizim.tekrar_ust));
            ressam.restore();
            y += cizim.tekrar_alt - cizim.tekrar_ust;
        }
        ressam.translate(0, y - p.ust);
        bolgeyi_ciz(ressam, cizim, QRect(0, p.ust, genislik, p.alt - p.ust));
        ressam.restore();
    }
}

namespace {

// Lays out A4 on `yazici` and paints every page on it; `yol` names the PDF in messages.
void pdf_uret(const Cizim& cizim, QPdfWriter& yazici, bool bos_kagit, const QString& yol)
{
    yazici.setCreator(QCoreApplication::applicationName());
    yazici.setResolution(int(baski_dpi));
    yazici.setPageLayout(a4_duzeni(cizim));
    QPainter ressam;
    if (!ressam.begin(&yazici))
        throw Hata(HataTuru::dosya, QStringLiteral("PDF dosyası yazılamadı: %1. Klasörün yazılabilir olduğundan emin olun.")
                                        .arg(QDir::toNativeSeparators(yol)));
    pdf_sayfalarini_ciz(cizim, yazici, ressam, bos_kagit);
    if (!ressam.end())
        throw Hata(HataTuru::dosya, QStringLiteral("PDF dosyası yazılamadı: %1.").arg(QDir::toNativeSeparators(yol)));
}

} // namespace

void pdf_yaz(const Cizim& cizim, const QString& yol, bool bos_kagit)
{
    QPdfWriter yazici(yol);
    pdf_uret(cizim, yazici, bos_kagit, yol);
}

QString pdf_kaydet(const Cizim& cizim, const QString& png_yolu, bool bos_kagit)
{
    const QString bos_eki = QStringLiteral("_boş");
    QString yol = png_yolu;
    if (yol.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        yol.chop(4);
    const QString ek = yol.endsWith(bos_eki) ? bos_eki : QString();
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
