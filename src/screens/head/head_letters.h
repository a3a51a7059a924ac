#pragma once
// The letters of the eight colour heads in head order (Y, R, O, M, K, B, Gy, C), as the head
// and ink screens label them: with the disperse ink (kind of ink 1) the sixth head is "V".

constexpr int kColourHeads = 8;

const char* HeadLetter(int nHead, int nKindOfInk);
