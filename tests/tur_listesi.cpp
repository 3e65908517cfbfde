// Prints the name of every kind, one a line, in the order the main window offers them, so that
// scripts/resimleri_karsilastir.sh draws each kind the table has, a new one too.

#include "grafik_turu.h"

#include <iostream>

int main()
{
    for (const GrafikTuru tur : grafik_turleri)
        std::cout << tur_adi(tur).toStdString() << '\n';
    return 0;
}
