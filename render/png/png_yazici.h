#pragma once

#include "png/deflate.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include <memory>
#include <thread>

// A PNG writer over a source of rows: RGB, 8 bits per channel. Bands of rows are filled,
// filtered and compressed on worker threads, each band into its own piece of the zlib stream;
// the calling thread writes the pieces in order as IDAT chunks.

// Fills bands of rows of one picture for one worker thread.
class BantDoldurucu {
public:
    virtual ~BantDoldurucu() = default;
    // Rows [ust, ust + satir) of the picture into `pikseller`: `satir` rows of the picture's
    // width one after another, each pixel 0xffRRGGBB (QImage::Format_RGB32).
    virtual void doldur(int ust, int satir, std::uint32_t* pikseller) = 0;
};

// The picture to write: its size, and a filler for each worker.
class SatirKaynagi {
public:
    virtual ~SatirKaynagi() = default;
    virtual int genislik() const = 0;
    virtual int yukseklik() const = 0;
    // A filler of its own for one more worker, asked for on the calling thread before the
    // workers start.
    virtual std::unique_ptr<BantDoldurucu> doldurucu() = 0;
};

// The most rows filled and compressed at a time, and the most worker threads: each worker holds
// a band in two forms (up to about 30 MB for the widest pictures), so more cores than this would
// cost memory the large tables must not take.
inline constexpr int en_cok_bant_satiri = 512;
inline constexpr int en_cok_isci = 4;

struct PngSecenekleri {
    int bant_satiri = en_cok_bant_satiri; // rows filled and compressed at a time
    KodlayiciUretici kodlayici; // one encoder per worker; empty: the program's own
    int isci_sayisi = 0;   // worker threads; 0 takes one per core, at most 4
    std::uint32_t metre_basina_nokta = 0; // the resolution stored in pHYs; 0 stores none
    // tEXt chunks, written before the pixels so that a reader finds them with the header: a
    // keyword of 1 to 79 Latin-1 characters and a Latin-1 text each.
    std::vector<std::pair<std::string, std::string>> metinler;
    // Starts one worker thread; tests give one that fails. Empty: std::thread.
    std::function<std::thread(std::function<void()>)> iplik_baslat;
};

// Takes the bytes of the file in order; throws to stop the writer.
using BaytHedefi = std::function<void(const std::uint8_t* veri, std::size_t n)>;

// Writes the PNG of `kaynak` to `hedef`. Throws what `hedef` or a filler throws,
// std::bad_alloc when a worker's buffers cannot be allocated, std::system_error when a worker
// cannot be started, and std::invalid_argument (before writing anything) for a picture without
// pixels or wider than PNG rows allow, or a tEXt chunk PNG does not allow. After a throw the
// workers are stopped and joined, and `hedef` has received no IEND.
void png_kodla(SatirKaynagi& kaynak, const PngSecenekleri& secenekler, const BaytHedefi& hedef);
