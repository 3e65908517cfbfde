#pragma once

#include "ayarlar.h"
#include "calisma_kagidi.h"
#include "cizim.h"
#include "sorular.h"

#include <QString>

#include <memory>
#include <vector>

// The worksheet's questions on paper: each question a block of its own, numbered after the task,
// its sentence at the grade's size with room to answer under it (writing lines, or the options
// A) to D)); on the answer key the same block with the answer in its place, in the program's
// main colour and bold, a right option's letter circled as well, so that a grey copy shows it too.

// The instruction when the given data is the whole task: what the pupil reads, and to answer.
QString sorular_yonergesi(const QString& verilen_ifadesi);

// The request for the worksheet's questions: about the kind the pupil completes, or, when the
// pupil completes none, about the kind given (the data list being no kind, about the target).
SoruIstegi calisma_soru_istegi(const GrafikVerileri& veriler, const CalismaSecimi& secim);

// The blocks of `sorular`, numbered from `ilk_numara`, each a picture description `en` page px
// wide (page px: baski_dpi) with its texts at `punto` pt; with `cevapli`, as the answer key's.
// The worksheet's and the key's blocks are alike in size, so that both lay out alike.
std::vector<std::shared_ptr<Cizim>> soru_bloklari(const std::vector<Soru>& sorular, int ilk_numara, double punto,
                                                  bool cevapli, double en);

// The blocks of the questions `secim` asks for `veriler`, after the one task block (or from 1
// when there is no frame), at the grade's size. Throws Hata for a value that is no number.
std::vector<std::shared_ptr<Cizim>> calisma_soru_bloklari(const GrafikVerileri& veriler, const CalismaSecimi& secim,
                                                          bool cevapli, double en);
