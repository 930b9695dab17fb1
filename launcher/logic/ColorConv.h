// Integer colour conversion between red-green-blue and hue-saturation-value. The NTP clock
// plug-in compiles this pair of files on its own, so they depend on nothing of the launcher.
#pragma once

// Hue h in degrees 0..359, saturation s and value v 0..255, to red, green and blue 0..255. Every
// division truncates toward zero, as the frame colours of the design window expect. Inputs out of
// range are held to their range first (below 0 counts as 0, a hue above 359 as 359, s and v
// above 255 as 255), so every output is always written and always in 0..255. A null output
// pointer is skipped.
void HsvToRgb(int h, int s, int v, int* r, int* g, int* b);

// Red, green and blue 0..255 to hue 0..359, saturation 0..255 and value 0..255. The three
// sixty-fold quotients are truncated each on its own, which is part of the result:
// (0, 128, 255) gives hue 210. Inputs are held to 0..255 first; a grey (or black) gives hue 0 and
// saturation 0. A null output pointer is skipped.
void RgbToHsv(int r, int g, int b, int* h, int* s, int* v);
