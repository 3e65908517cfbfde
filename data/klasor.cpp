/*
 * Looks for an entry at the output path and creates the folder if none is found.
 */
#include "klasor.h"

#include "ayarlar.h"
#include "hata.h"

#include <QDir>

#include <filesystem>
#include <system_error>

void cikti_klasorunu_hazirla()
{
    const std::filesystem::path klasor(cikti_klasoru.toStdU16String());
    std::error_code hata;
    const auto durum = std::filesystem::symlink_status(klasor, hata);
    // A failed status check falls through, so that create_directory reports the cause.
    if (durum.type() != std::filesystem::file_type::not_found && !hata)
        return;
    // False without an error code means the folder appeared since the check, which is no fault.
    if (!std::filesystem::create_directory(klasor, hata) && hata)
        throw Hata(HataTuru::dosya, QStringLiteral("'%1' klasörü oluşturulamadı (%2). Programın çalıştığı klasörün (%3) "
                                  "yazılabilir olduğundan emin olun.")
                       .arg(cikti_klasoru, QString::fromStdString(hata.message()),
                            QDir::toNativeSeparators(QDir::currentPath())));
}
