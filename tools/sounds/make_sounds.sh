#!/usr/bin/env bash
# Makes the app's sounds for the desktop as WAV files (the desktop player falls back from ".3gp"
# to ".wav"): the pooled effects, the long sounds, the music loops, the 24 pitched variants of the
# chime, tick, fx3 and fx5 effects, and the names and sounds of the letters and digits in English
# and French. Synthesised with sox, spoken with espeak-ng; the jobs run in parallel.
#   make_sounds.sh <resource root>
set -euo pipefail

out=${1:?usage: make_sounds.sh <resource root>}
for tool in sox espeak-ng; do
  command -v "$tool" >/dev/null || { echo "make_sounds.sh: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done

mkdir -p "$out/base"
work=$(mktemp -d "$out/base/.sounds.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work"/{pool,background,pitched,sound,element,seed} "$work"/raw/{pool,background,sound,seed}
jobs=$(nproc 2>/dev/null || echo 4)

# sox writing 16-bit mono at 44.1 kHz; a two-tone synth is mixed down to one channel.
S="sox -q -D -r 44100 -c 1 -n -b 16"
S2="sox -q -D -r 44100 -c 2 -n -c 1 -b 16"

run_all() {  # runs the command lines of a file, in parallel
  xargs -P "$jobs" -d '\n' -n 1 bash -c <"$1"
}

# --- effects, long sounds, music and the seeds of the pitched variants ---
cat >"$work/jobs1" <<JOBS
$S "$work/raw/seed/chime.wav" synth 0.45 pluck E6 fade 0 0.45 0.35 gain -3
$S "$work/raw/seed/tick.wav" synth 0.035 square 2400 gain -8 highpass 900 fade 0 0.035 0.03 gain -6
$S2 "$work/raw/seed/fx3.wav" synth 0.14 pluck A4 pluck E5 fade 0 0.14 0.11 gain -3
$S "$work/raw/seed/fx5.wav" synth 0.12 sine 500-1100 fade 0.005 0.12 0.08 gain -6
$S "$work/raw/pool/collectedcoin.wav" synth 0.07 square B5 gain -8 : synth 0.3 square E6 gain -8 fade 0 0.3 0.26 gain -6
$S "$work/raw/pool/fail.wav" synth 0.35 sawtooth 330-170 gain -8 lowpass 1200 fade 0.01 0.35 0.12 gain -6
$S "$work/raw/pool/fireworks.wav" synth 1.2 pinknoise tremolo 18 90 lowpass 3000 fade 0.01 1.2 1.0 gain -6
$S "$work/raw/pool/intro-sound-bulle.wav" synth 0.13 sine 380-1400 fade 0.005 0.13 0.07 gain -6
$S "$work/raw/pool/move-1.wav" synth 0.12 pluck C3 lowpass 1500 fade 0 0.12 0.1 gain -3
$S "$work/raw/pool/move-2.wav" synth 0.12 pluck E3 lowpass 1500 fade 0 0.12 0.1 gain -3
$S "$work/raw/pool/move-3.wav" synth 0.12 pluck G3 lowpass 1500 fade 0 0.12 0.1 gain -3
$S "$work/raw/pool/pierrefx-1.wav" synth 0.07 whitenoise bandpass 1800 400 fade 0 0.07 0.06 gain -6
$S "$work/raw/pool/pierrefx-2.wav" synth 0.07 whitenoise bandpass 2400 400 fade 0 0.07 0.06 gain -6
$S "$work/raw/pool/pierrefx-3.wav" synth 0.08 whitenoise bandpass 1300 300 fade 0 0.08 0.07 gain -6
$S "$work/raw/pool/pierrefx-4.wav" synth 0.06 whitenoise bandpass 3000 500 fade 0 0.06 0.05 gain -6
$S "$work/raw/pool/recordbeeplong.wav" synth 0.4 sine 880 fade 0.01 0.4 0.05 gain -6
$S "$work/raw/pool/recordbeeplongend.wav" synth 0.4 sine 587 fade 0.01 0.4 0.05 gain -6
$S "$work/raw/pool/sliding.wav" synth 0.7 brownnoise highpass 250 lowpass 2500 fade q 0.3 0.7 0.4 gain -6
$S "$work/raw/pool/take-cube.wav" synth 0.1 sine 950-320 fade 0.003 0.1 0.07 gain -6
$S "$work/raw/pool/wood-impact.wav" synth 0.18 pluck E2 lowpass 900 fade 0 0.18 0.15 gain -3
$S "$work/raw/sound/fail2.wav" synth 0.3 triangle 320-200 fade 0.01 0.3 0.12 gain -6
$S "$work/raw/sound/collectedcoin-success.wav" synth 0.09 pluck C6 gain -3 : synth 0.09 pluck E6 gain -3 : synth 0.09 pluck G6 gain -3 : synth 0.5 pluck C7 fade 0 0.5 0.4 gain -3
$S "$work/raw/sound/success.wav" synth 0.14 pluck C5 gain -3 : synth 0.14 pluck E5 gain -3 : synth 0.14 pluck G5 gain -3 : synth 0.9 pluck C6 fade 0 0.9 0.7 gain -3
$S "$work/raw/sound/success-big4.wav" synth 0.12 pluck C5 gain -3 : synth 0.12 pluck E5 gain -3 : synth 0.12 pluck G5 gain -3 : synth 0.12 pluck C6 gain -3 : synth 0.12 pluck E6 gain -3 : synth 0.12 pluck G6 gain -3 : synth 1.2 pluck C7 fade 0 1.2 1.0 gain -3
$S "$work/raw/sound/ting-long.wav" synth 1.4 pluck A6 fade 0 1.4 1.2 gain -3
$S2 "$work/raw/sound/choose-font.wav" synth 0.9 pluck G5 pluck D6 fade 0 0.9 0.7 gain -3
$S "$work/raw/sound/cloche1.wav" synth 1.0 pluck G5 fade 0 1.0 0.85 gain -3
$S "$work/raw/background/homepage.wav" synth 0.3 pluck C4 gain -3 : synth 0.3 pluck E4 gain -3 : synth 0.3 pluck G4 gain -3 : synth 0.3 pluck C5 gain -3 : synth 0.3 pluck A3 gain -3 : synth 0.3 pluck C4 gain -3 : synth 0.3 pluck E4 gain -3 : synth 0.3 pluck A4 gain -3 : synth 0.3 pluck F3 gain -3 : synth 0.3 pluck A3 gain -3 : synth 0.3 pluck C4 gain -3 : synth 0.3 pluck F4 gain -3 : synth 0.3 pluck G3 gain -3 : synth 0.3 pluck B3 gain -3 : synth 0.3 pluck D4 gain -3 : synth 0.3 pluck G4 gain -3
$S "$work/raw/background/letterchoice.wav" synth 0.35 pluck F4 gain -3 : synth 0.35 pluck A4 gain -3 : synth 0.35 pluck C5 gain -3 : synth 0.35 pluck A4 gain -3 : synth 0.35 pluck D4 gain -3 : synth 0.35 pluck F4 gain -3 : synth 0.35 pluck A4 gain -3 : synth 0.35 pluck F4 gain -3 : synth 0.35 pluck A#3 gain -3 : synth 0.35 pluck D4 gain -3 : synth 0.35 pluck F4 gain -3 : synth 0.35 pluck D4 gain -3 : synth 0.35 pluck C4 gain -3 : synth 0.35 pluck E4 gain -3 : synth 0.35 pluck G4 gain -3 : synth 0.35 pluck E4 gain -3
JOBS

# --- letters and digits: "<x>" is the name and the sound, "<x>-name" the name, "<x>-phonic" the
# sound; English without a language suffix (and "-EN", the suffix of the other languages), French
# with "-FR". Digits have one file per language. ---
letters=(a b c d e f g h i j k l m n o p q r s t u v w x y z)
en_names=(ay bee see dee ee ef gee aitch eye jay kay el em en oh pee cue ar ess tee you vee "double you" ex why zed)
en_sounds=(a b@ k@ d@ E f g@ h@ I dZ@ k@ l m n 0 p@ kw@ r@ s t@ V v w@ ks j@ z)
fr_names=(a bé cé dé eu effe gé ache i ji ka elle emme enne o pé ku erre esse té u vé "double vé" ixe "i grec" zède)
fr_sounds=(a b@ k@ d@ @ f g@ aS i Z@ k@ l m n o p@ k@ R@ s t@ y v w@ ks i z)
en_digits=(zero one two three four five six seven eight nine)
fr_digits=(zéro un deux trois quatre cinq six sept huit neuf)

speak() {  # speak <voice> <file> <text>
  printf 'espeak-ng -v %s -s 140 -w "%s" "%s"\n' "$1" "$work/element/$2.wav" "$3"
}
{
  for i in "${!letters[@]}"; do
    l=${letters[$i]}
    speak en "$l-name" "${en_names[$i]}"
    speak en "$l-phonic" "[[${en_sounds[$i]}]]"
    speak en "$l" "${en_names[$i]}, [[${en_sounds[$i]}]]"
    speak fr "$l-name-FR" "${fr_names[$i]}"
    speak fr "$l-phonic-FR" "[[${fr_sounds[$i]}]]"
    speak fr "$l-FR" "${fr_names[$i]}, [[${fr_sounds[$i]}]]"
  done
  for d in 0 1 2 3 4 5 6 7 8 9; do
    speak en "$d" "${en_digits[$d]}"
    speak fr "$d-FR" "${fr_digits[$d]}"
  done
} >>"$work/jobs1"
run_all "$work/jobs1"

# Level the synthesised sounds (the player sets each one's volume); the music is softer and roomier.
: >"$work/jobs2"
for f in "$work"/raw/*/*.wav; do
  dir=$(basename "$(dirname "$f")")
  if [ "$dir" = background ]; then effects="gain -8 reverb 40 gain -n -9"; else effects="gain -n -3"; fi
  printf 'sox -q -D "%s" "%s" %s\n' "$f" "$work/$dir/$(basename "$f")" "$effects" >>"$work/jobs2"
done
run_all "$work/jobs2"

# --- pitched variants: index 12 is the seed, each step one semitone ---
: >"$work/jobs3"
for effect in chime tick fx3 fx5; do
  for i in $(seq 0 23); do
    printf 'sox -q -D "%s" "%s" gain -6 pitch %d gain -n -3\n' "$work/seed/$effect.wav" "$work/pitched/$effect-$i.wav" \
      $(( (i - 12) * 100 )) >>"$work/jobs3"
  done
done
run_all "$work/jobs3"

# The other languages use the English sounds under the suffix "-EN".
for f in "$work"/element/*.wav; do
  name=$(basename "$f" .wav)
  case "$name" in *-FR) ;; *) cp "$f" "$work/element/$name-EN.wav" ;; esac
done

# Move everything into place; a file is replaced only once its new content is complete.
for dir in pool background pitched sound element; do
  mkdir -p "$out/base/$dir"
  for f in "$work/$dir"/*.wav; do mv -f "$f" "$out/base/$dir/"; done
done
# The app looks the recordings of letters up under their phone name ("<name>.3gp");
# on the desktop that name points at the WAV, which the mixer reads by content.
for f in "$out/base/element"/*.wav; do
  ln -sf "$(basename "$f")" "${f%.wav}.3gp"
done
echo "cv_sounds: $(find "$out/base"/{pool,background,pitched,sound,element} -name '*.wav' | wc -l) sounds in $out/base"
