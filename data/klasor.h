#pragma once

// Creates "Çıktılar" in the working directory when no entry of that name exists (a dangling
// link counts as an entry); a folder or a file of that name is left alone. Throws Hata when
// the folder cannot be created.
void cikti_klasorunu_hazirla();
