#pragma once
// The picture file as the opener thread reads it. Storage may stop
// answering (a network share, a disk spinning up, a FIFO nobody writes):
// the open and every read are timed in the decode's readSince, so the
// interface thread can tell a read that does not return, and once the
// decode has stopped no further read is made.
#include <cstdio>

struct PictureDecode;

// The decode's file opened for binary reading, or nullptr when it did not
// open.
std::FILE* OpenTimedPictureFile(PictureDecode& decode);
