#pragma once

#include "cizim.h"
#include "png/deflate.h"
#include "png/png_yazici.h"
#include "yeni_dosya.h"

#include <QString>

#include <cstdint>
#include <optional>

// Paints `cizim` band by band and encodes it as a PNG file (RGB, 8 bits, 300 dpi) straight into
// one new file in the folder of `istenen_yol`, then gives the finished file the first name that
// nothing in the folder has (a file, a folder, a link, also one that points nowhere):
// `istenen_yol` itself, else the same name with "_2", "_3", ... before its extension, and before
// `ek` when the name ends in it ("…_boş.png" becomes "…_2_boş.png"). The name
// is taken in the same step that gives it, so nothing is ever replaced, also when another
// program takes a name at the same moment, and nothing stands under a picture's name before the
// picture is complete and synced to the disk. Returns the name given. The bands are painted and
// compressed on all cores with the program's deflate encoder; the bench and the tests may hand
// the writer another through `kodlayici`.
//
// Throws Hata naming the picture, never the temporary file, and then leaves nothing behind.
// A program killed while it writes leaves nothing either where the system has files without a
// name (Linux), and elsewhere at most a hidden ".yaziliyor" file, never half a picture; that file
// is held while it is written, and sahipsiz_gecicileri_sil (gecici_dosya.h) removes it once its
// writer is gone.
QString resmi_kaydet(const Cizim& cizim, const QString& istenen_yol, Yayimlama yayimlama = Yayimlama::kendiliginden,
                     const QString& ek = {}, const KodlayiciUretici& kodlayici = {});

// Paints and encodes `cizim` as resmi_kaydet does, into `hedef` instead of a file. Throws Hata
// for a canvas too large, and what png_kodla throws.
void png_olarak_kodla(const Cizim& cizim, const BaytHedefi& hedef, const KodlayiciUretici& kodlayici = {});

// The seed a picture file was drawn with (Cizim::tohum), from its header alone; none for a file
// that holds none (a picture of an earlier version) or cannot be read.
std::optional<std::uint32_t> resim_tohumu(const QString& yol);

// Rows painted and compressed at a time for a picture this wide: a band holds a bounded
// number of bytes, so memory does not grow with the picture's height.
int bant_yuksekligi(int genislik);
