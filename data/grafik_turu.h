#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The kind of picture. The program decides by this type; its name is what a teacher sees in the
// windows and what the settings row, the output file names and the cache key hold. Declared in
// the order the main window offers the kinds, so a kind's value is its place in that list.
enum class GrafikTuru { sutun, cetele, siklik, sekil, nesne, cizgi, daire };

// Which pictures a kind's rows draw with: none, one shared by every row, or one for each row.
enum class ResimDuzeni { yok, ortak, satir_basina };

// The renderer that draws a kind. The render command maps each to its function, so data/ needs
// nothing from render/.
enum class CiziciAilesi { sutun_grafigi, tablo, cizgi_grafigi, daire_grafigi };

// What a table row shows beside its category: a number, tally marks or pictures. The graphs are
// no tables. The table makes the painter of its rows by this, so data/ needs nothing from render/.
enum class TabloSatiri { tablo_degil, sayi, cetele, resim };

struct TurBilgisi {
    std::u16string_view ad;               // shown in the windows, stored, and part of file names and cache keys
    bool oran_alani;                      // the data-entry window asks how many units one picture stands for
    std::u16string_view alt_yazi_etiketi; // the footer's red label, before the title
    std::u16string_view alt_baslik_adi;   // what the footer's title ends with, after the teacher's title
    ResimDuzeni resimler;
    CiziciAilesi cizici;
    TabloSatiri tablo_satiri;
    // It can show a data set of two or three groups; the others refuse one.
    bool gruplar;
    // A worksheet's instruction is these two phrases: what the pupil reads the data from, when
    // this kind is given filled ("Sıklık tablosundaki verilere göre"), and what the pupil does,
    // when this kind is the frame to fill ("sütun grafiğini çiziniz.").
    std::u16string_view verilen_ifadesi;
    std::u16string_view gorev_ifadesi;
    // Its colours are drawn at random: a picture of it can be drawn again alike only from the
    // seed its file keeps.
    bool rastgele_renkli = false;
};

// The table of kinds, one row each. A kind added to GrafikTuru fails the build here (-Wswitch)
// until it has its row; nothing is returned only for a value that names no kind.
constexpr std::optional<TurBilgisi> tur_satiri(GrafikTuru tur)
{
    using enum ResimDuzeni;
    using enum CiziciAilesi;
    using enum TabloSatiri;
    switch (tur) {
    case GrafikTuru::sutun:
        return TurBilgisi{u"Sütun Grafiği", true, u"Grafik: ", u"Grafiği", yok, sutun_grafigi, tablo_degil, true,
                          u"Sütun grafiğindeki verilere göre", u"sütun grafiğini çiziniz.", true};
    case GrafikTuru::cetele:
        return TurBilgisi{u"Çetele Tablosu", false, u"Tablo: ", u"Çetele Tablosu", yok, tablo, cetele, false,
                          u"Çetele tablosundaki verilere göre", u"çetele tablosunu doldurunuz."};
    case GrafikTuru::siklik:
        return TurBilgisi{u"Sıklık Tablosu", false, u"Tablo: ", u"Sıklık Tablosu", yok, tablo, sayi, true,
                          u"Sıklık tablosundaki verilere göre", u"sıklık tablosunu doldurunuz."};
    case GrafikTuru::sekil:
        return TurBilgisi{u"Şekil Grafiği", true, u"Grafik: ", u"Şekil Grafiği", ortak, tablo, resim, false,
                          u"Şekil grafiğindeki verilere göre", u"şekil grafiğini çiziniz."};
    case GrafikTuru::nesne:
        return TurBilgisi{u"Nesne Grafiği", true, u"Grafik: ", u"Nesne Grafiği", satir_basina, tablo, resim, false,
                          u"Nesne grafiğindeki verilere göre", u"nesne grafiğini çiziniz."};
    case GrafikTuru::cizgi:
        return TurBilgisi{u"Çizgi Grafiği", false, u"Grafik: ", u"Grafiği", yok, cizgi_grafigi, tablo_degil, true,
                          u"Çizgi grafiğindeki verilere göre", u"çizgi grafiğini çiziniz."};
    case GrafikTuru::daire:
        return TurBilgisi{u"Daire Grafiği", false, u"Grafik: ", u"Grafiği", yok, daire_grafigi, tablo_degil, false,
                          u"Daire grafiğindeki verilere göre", u"daire grafiğini çiziniz."};
    }
    return std::nullopt;
}

constexpr TurBilgisi tur_bilgisi(GrafikTuru tur) { return *tur_satiri(tur); }

// Every kind, in the order the main window offers them: the values from 0 up that have a row.
inline constexpr auto grafik_turleri = [] {
    constexpr std::size_t sayi = [] {
        int n = 0;
        while (tur_satiri(GrafikTuru(n)))
            ++n;
        return std::size_t(n);
    }();
    std::array<GrafikTuru, sayi> turler{};
    for (std::size_t i = 0; i < sayi; ++i)
        turler[i] = GrafikTuru(int(i));
    return turler;
}();

// The table draws exactly the kinds whose rows show something, and a row shows pictures exactly
// when the kind has pictures.
static_assert(std::ranges::all_of(grafik_turleri, [](GrafikTuru tur) {
    const TurBilgisi bilgi = tur_bilgisi(tur);
    return (bilgi.cizici == CiziciAilesi::tablo) == (bilgi.tablo_satiri != TabloSatiri::tablo_degil)
        && (bilgi.tablo_satiri == TabloSatiri::resim) == (bilgi.resimler != ResimDuzeni::yok);
}));

// A QString seen as a name, and a name as a QString.
inline std::u16string_view ad_gorunumu(QStringView ad) { return {ad.utf16(), std::size_t(ad.size())}; }
inline QString metne_cevir(std::u16string_view ad) { return QString::fromUtf16(ad.data(), qsizetype(ad.size())); }

inline QString tur_adi(GrafikTuru tur) { return metne_cevir(tur_bilgisi(tur).ad); }

// The kind's name inside a sentence, in small letters by Turkish rules ("sütun grafiği"), and at
// a sentence's start ("Sütun grafiği").
inline QString cumle_ici_ad(GrafikTuru tur) { return QLocale(QLocale::Turkish).toLower(tur_adi(tur)); }
inline QString cumle_basi_ad(GrafikTuru tur)
{
    const QString ad = cumle_ici_ad(tur);
    return QLocale(QLocale::Turkish).toUpper(ad.left(1)) + ad.mid(1);
}

// The name inside a sentence as what something goes to: every kind's name ends in a possessive
// vowel ("grafiği", "tablosu"), after which the dative is "-ne" or "-na" by the last vowel
// ("sütun grafiğine", "çetele tablosuna").
inline QString cumle_ici_yonelme(GrafikTuru tur)
{
    const QString ad = cumle_ici_ad(tur);
    for (qsizetype i = ad.size() - 1; i >= 0; --i) {
        if (QStringView(u"eiöü").contains(ad[i]))
            return ad + QStringLiteral("ne");
        if (QStringView(u"aıou").contains(ad[i]))
            return ad + QStringLiteral("na");
    }
    return ad;
}

// The kinds that show data groups, by name, as a list in a sentence ("Sütun Grafiği, Sıklık
// Tablosu, Çizgi Grafiği").
inline QString gruplu_tur_adlari()
{
    QStringList adlar;
    for (const GrafikTuru tur : grafik_turleri)
        if (tur_bilgisi(tur).gruplar)
            adlar << tur_adi(tur);
    return adlar.join(QStringLiteral(", "));
}

constexpr std::u16string_view alt_yazi_etiketi(GrafikTuru tur) { return tur_bilgisi(tur).alt_yazi_etiketi; }

// The footer's title: the teacher's title, a blank and the kind's ending ("Meyveler Grafiği").
inline QString alt_baslik(GrafikTuru tur, const QString& baslik)
{
    return baslik + QLatin1Char(' ') + metne_cevir(tur_bilgisi(tur).alt_baslik_adi);
}

// The picture graphs: rows of pictures, each picture standing for the ratio's units. Only they
// read the ratio and the picture files.
constexpr bool resimli(GrafikTuru tur) { return tur_bilgisi(tur).resimler != ResimDuzeni::yok; }

// The kind whose name is exactly `ad`, or nothing: a stored kind may be any text. Only the edges
// that read a name (the selector, the database) ask.
inline std::optional<GrafikTuru> tur_bul(QStringView ad)
{
    for (const GrafikTuru tur : grafik_turleri)
        if (ad_gorunumu(ad) == tur_bilgisi(tur).ad)
            return tur;
    return std::nullopt;
}

// The kind the main window holds and hands to its commands: one of the kinds, or a stored text
// that names none of them (then `tur` is empty and `ad` is that text, perhaps empty). The render
// command refuses the latter; the data-entry window still opens for it.
struct TurSecimi {
    TurSecimi() = default;
    TurSecimi(GrafikTuru tur_)
        : tur(tur_)
        , ad(tur_adi(tur_))
    {
    }
    // The kind named `ad`, or that text beside no kind.
    static TurSecimi oku(const QString& ad)
    {
        TurSecimi secim;
        secim.tur = tur_bul(ad);
        secim.ad = ad;
        return secim;
    }

    // The data-entry window asks for the ratio where the table says so; a text that names no kind
    // is asked for it when it has the word "Grafiği", as the kinds of that name are.
    bool oran_alani_var() const
    {
        return tur ? tur_bilgisi(*tur).oran_alani : ad_gorunumu(ad).find(u"Grafiği") != std::u16string_view::npos;
    }
    // A text that names no kind has no pictures.
    ResimDuzeni resimler() const { return tur ? tur_bilgisi(*tur).resimler : ResimDuzeni::yok; }

    bool operator==(const TurSecimi&) const = default;

    std::optional<GrafikTuru> tur;
    QString ad;
};
