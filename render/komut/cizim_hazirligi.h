#pragma once

// The one-time set-up that the first picture of a run would otherwise pay for, on the thread
// that will describe the pictures (the GUI thread): the font database and the faces (the
// embedded ones, and the table face and the colour emoji face looked up in the system's font
// folders), this thread's font engines, the picture decoders, the band writer's threads and
// buffers, made ready by describing, painting and encoding a rehearsal picture into nothing, and
// memory for a decoded picture. It changes no picture. Needs a QGuiApplication. Throws what
// drawing throws; a failure leaves the rest of the set-up to the first picture.
void cizime_hazirlan();
