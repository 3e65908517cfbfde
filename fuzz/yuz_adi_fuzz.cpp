// The naming-table rewrite that every face a picture uses goes through, "arialbd.ttf" from the
// working folder included: any bytes give a renamed face or nothing, never a read outside the
// data; a renamed face is renamed again to the same size, its other tables untouched.

#include "fuzz_ortak.h"
#include "yuz_adi.h"

#include <cstdint>

namespace {

const QString aile = QStringLiteral("Grafik Paneli 1 fuzz");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut)
{
    const QByteArray yuz(reinterpret_cast<const char*>(veri), qsizetype(boyut));
    const std::optional<QByteArray> adli = aile_adiyla(yuz, aile);
    if (!adli)
        return 0;
    if (adli->size() < yuz.size() || adli->size() % 4 != 0)
        bulgu("a renamed face lost bytes or is not padded to whole words");
    if (adli->left(12) != yuz.left(12))
        bulgu("the renaming moved the face's header");
    const std::optional<QByteArray> yine = aile_adiyla(*adli, aile);
    if (!yine)
        bulgu("a renamed face is no longer a face");
    // The second naming table is the first one again, appended after the first.
    if (yine->size() - adli->size() != adli->size() - ((yuz.size() + 3) / 4 * 4))
        bulgu("renaming twice gives naming tables of different sizes");
    return 0;
}
