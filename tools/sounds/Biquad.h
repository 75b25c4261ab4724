// SPDX-License-Identifier: GPL-3.0-or-later
// The second-order filter every stage of the generator and its meters is built of (RBJ's cookbook
// forms, direct form I).
#pragma once

#include <cmath>

namespace sounds {

// Filters a signal one sample at a time: a static maker computes the five coefficients for a
// cutoff and sample rate, and Run combines them with the last two inputs and outputs. That history
// lives in the object, so each channel needs a Biquad of its own and samples must arrive in order.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  double Run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value moves first; assigning x1 before x2 would lose the previous input.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }

  static Biquad LowPass(double hz, double q, int rate) {
    double w = 2 * kPiValue * hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    double a0 = 1 + alpha;
    return Make((1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0);
  }
  static Biquad HighPass(double hz, double q, int rate) {
    double w = 2 * kPiValue * hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    double a0 = 1 + alpha;
    return Make((1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0);
  }
  // db / 40 makes A the square root of the gain, and the top of the band gets A squared: 6 dB
  // gives A = 1.41 and a gain of about 2.0, while the lows keep gain 1.
  static Biquad HighShelf(double hz, double db, int rate) {
    double A = std::pow(10.0, db / 40), w = 2 * kPiValue * hz / rate, c = std::cos(w);
    double alpha = std::sin(w) / 2 * std::sqrt(2.0), sq = 2 * std::sqrt(A) * alpha;
    double a0 = (A + 1) - (A - 1) * c + sq;
    return Make(A * ((A + 1) + (A - 1) * c + sq) / a0, -2 * A * ((A - 1) + (A + 1) * c) / a0,
                A * ((A + 1) + (A - 1) * c - sq) / a0, 2 * ((A - 1) - (A + 1) * c) / a0,
                ((A + 1) - (A - 1) * c - sq) / a0);
  }
  static Biquad Make(double b0, double b1, double b2, double a1, double a2) {
    Biquad f;
    f.b0 = b0;
    f.b1 = b1;
    f.b2 = b2;
    f.a1 = a1;
    f.a2 = a2;
    return f;
  }

 private:
  static constexpr double kPiValue = 3.14159265358979323846;
};

}  // namespace sounds
