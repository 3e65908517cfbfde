#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The kind of picture. The program decides by this type; its name is what a teacher sees in the
// windows and what the settings row, the output file names and the cache key hold. Declared in
// the order the main window offers the kinds, so a kind's value is its place in that list.
enum class GrafikTuru { sutun, cetele, siklik, sekil, nesne };

inline constexpr std::array<GrafikTuru, 5> grafik_turleri{GrafikTuru::sutun, GrafikTuru::cetele, GrafikTuru::siklik,
                                                          GrafikTuru::sekil, GrafikTuru::nesne};

// The name of each kind, by its value.
inline constexpr std::array<std::u16string_view, grafik_turleri.size()> tur_adlari{
    u"Sütun Grafiği", u"Çetele Tablosu", u"Sıklık Tablosu", u"Şekil Grafiği", u"Nesne Grafiği",
};

constexpr std::u16string_view tur_adi_gorunumu(GrafikTuru tur) { return tur_adlari[std::size_t(tur)]; }

// A QString seen as a name, and a name as a QString.
inline std::u16string_view ad_gorunumu(QStringView ad) { return {ad.utf16(), std::size_t(ad.size())}; }
inline QString metne_cevir(std::u16string_view ad) { return QString::fromUtf16(ad.data(), qsizetype(ad.size())); }

inline QString tur_adi(GrafikTuru tur) { return metne_cevir(tur_adi_gorunumu(tur)); }

// The kind whose name is exactly `ad`, or nothing: a stored kind may be any text.
inline std::optional<GrafikTuru> tur_bul(QStringView ad)
{
    for (const GrafikTuru tur : grafik_turleri)
        if (ad_gorunumu(ad) == tur_adi_gorunumu(tur))
            return tur;
    return std::nullopt;
}

// Rules that follow a word of a kind's name, each written once as a test of the name.
constexpr bool adinda(std::u16string_view ad, std::u16string_view kelime) { return ad.find(kelime) != ad.npos; }

// "Grafiği": the data-entry window asks how many units one picture stands for. A stored name that
// is none of the five follows the same word.
constexpr bool oran_alani_var(std::u16string_view ad) { return adinda(ad, u"Grafiği"); }
constexpr bool oran_alani_var(GrafikTuru tur) { return oran_alani_var(tur_adi_gorunumu(tur)); }

// "Tablosu": the footer of a table calls it "Tablo: ", every other kind "Grafik: ".
constexpr std::u16string_view alt_yazi_etiketi(GrafikTuru tur)
{
    return adinda(tur_adi_gorunumu(tur), u"Tablosu") ? u"Tablo: " : u"Grafik: ";
}

// "Nesne": every row has a picture of its own, where the other picture graph shares one.
constexpr bool satir_basina_resim(GrafikTuru tur) { return adinda(tur_adi_gorunumu(tur), u"Nesne"); }

// The picture graphs: rows of pictures, each picture standing for the ratio's units. Only they
// read the ratio and the picture files.
constexpr bool resimli(GrafikTuru tur) { return tur == GrafikTuru::sekil || tur == GrafikTuru::nesne; }

// The table of kinds: each kind's place in the list, its ratio field, footer label and pictures.
static_assert(
    [] {
        for (std::size_t i = 0; i < grafik_turleri.size(); ++i)
            if (grafik_turleri[i] != GrafikTuru(i))
                return false;
        return true;
    }(),
    "a kind's value is its place in the main window's list");
static_assert(oran_alani_var(GrafikTuru::sutun) && !oran_alani_var(GrafikTuru::cetele)
              && !oran_alani_var(GrafikTuru::siklik) && oran_alani_var(GrafikTuru::sekil)
              && oran_alani_var(GrafikTuru::nesne));
static_assert(alt_yazi_etiketi(GrafikTuru::sutun) == u"Grafik: " && alt_yazi_etiketi(GrafikTuru::cetele) == u"Tablo: "
              && alt_yazi_etiketi(GrafikTuru::siklik) == u"Tablo: "
              && alt_yazi_etiketi(GrafikTuru::sekil) == u"Grafik: "
              && alt_yazi_etiketi(GrafikTuru::nesne) == u"Grafik: ");
static_assert(satir_basina_resim(GrafikTuru::nesne) && !satir_basina_resim(GrafikTuru::sekil)
              && !satir_basina_resim(GrafikTuru::sutun));
