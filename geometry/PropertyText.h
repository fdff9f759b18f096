#pragma once

#include <string>
#include <string_view>

// The numbers of the Properties window as text, shown and typed.

// Rounded to at most four decimals, without trailing zeros ("2", "1.5", "-0.3333"), and never
// "-0". A number that is not finite shows as an empty text.
std::string ShownNumber(double value);

// A plain number or simple arithmetic of numbers: + - * / and parentheses, signs in front of
// any term ("1.5*2", "10/3", "-(2+1)", "1e-3"), blanks anywhere between the parts. False for
// anything else, and for a result or a number that is not finite ("", "1..2", "1/0", "nan",
// "1e400"); `value` is then unchanged.
bool EvaluateTypedNumber(std::string_view text, double& value);
