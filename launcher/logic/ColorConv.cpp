// Integer colour conversion between red-green-blue and hue-saturation-value.
#include "ColorConv.h"

namespace {

int Hold(int value, int low, int high) {
  return value < low ? low : (value > high ? high : value);
}

void Put(int* out, int value) {
  if (out) *out = value;
}

}  // namespace

void HsvToRgb(int h, int s, int v, int* r, int* g, int* b) {
  // Negative inputs are held too: a negative saturation would give values above 255, and a
  // negative hue a sector outside 0..5 that would leave the outputs unwritten.
  h = Hold(h, 0, 359);
  s = Hold(s, 0, 255);
  v = Hold(v, 0, 255);
  if (s == 0) {
    Put(r, v);
    Put(g, v);
    Put(b, v);
    return;
  }
  const int sector = (6 * h) / 360;
  const int f = (6 * h) % 360;
  const int p = (255 - s) * v / 255;
  const int q = (255 - s * f / 360) * v / 255;
  const int t = (255 - s * (360 - f) / 360) * v / 255;
  // (red, green, blue) by sector; the hue is held to 0..359, so the sector is 0..5.
  const int bySector[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
  const int red = bySector[sector][0];
  const int green = bySector[sector][1];
  const int blue = bySector[sector][2];
  Put(r, red);
  Put(g, green);
  Put(b, blue);
}

void RgbToHsv(int r, int g, int b, int* h, int* s, int* v) {
  // Held below as well: with a negative component the difference could be non-zero while the
  // maximum is 0, a division by zero.
  r = Hold(r, 0, 255);
  g = Hold(g, 0, 255);
  b = Hold(b, 0, 255);
  const int maximum = r > g ? (r > b ? r : b) : (g > b ? g : b);
  const int minimum = r < g ? (r < b ? r : b) : (g < b ? g : b);
  const int d = maximum - minimum;
  int hue = 0;
  int saturation = 0;
  if (d != 0) saturation = d * 255 / maximum;
  if (saturation != 0) {
    const int r6 = r * 60 / d;
    const int g6 = g * 60 / d;
    const int b6 = b * 60 / d;
    if (r == maximum) {
      hue = g6 - b6;
    } else if (g == maximum) {
      hue = 120 + b6 - r6;
    } else {
      hue = 240 + r6 - g6;
    }
    if (hue < 0) hue += 360;
  }
  Put(h, hue);
  Put(s, saturation);
  Put(v, maximum);
}
