#pragma once

#include "png/deflate.h"

#include <memory>

// The program's own deflate encoder, made for pictures that are mostly runs and repeated rows.
std::unique_ptr<DeflateKodlayici> kendi_kodlayici();
