/*
 * Refuses any input that HasAsciiLetter flags and accepts everything else.
 */
#include "NoLetterValidator.h"

#include "core/TagFieldRules.h"

QValidator::State NoLetterValidator::validate(QString& input, int& /*pos*/) const {
  return HasAsciiLetter(input) ? Invalid : Acceptable;
}
