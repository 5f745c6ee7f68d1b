"""Readings of Festival's lexicons in the code, to find suspects only (nothing is copied from them):
OALD (festlex-oald, British, Debian non-free) and CMUdict (festlex-cmu, American)."""

import re

import check
import phonetic

OALD = "/usr/share/festival/dicts/oald/cuvoald710-0.2.scm"
CMU = "/usr/share/festival/dicts/cmu/cmudict-0.4.out"

_OALD = {"i": "i", "ii": "i:", "e": "e", "a": "A", "uh": "Q", "o": "C", "oo": "C:", "u": "u", "uu": "u:",
         "@": "E", "@@": "E:", "aa": "B:", "ei": "ei", "ai": "ai", "oi": "Ci", "ou": "Eu", "au": "au",
         "i@": "iE", "e@": "ZE", "u@": "uE", "th": "W", "dh": "T", "sh": "F", "zh": "V", "ng": "N",
         "y": "j", "ch": "tF", "jh": "dV", **{c: c for c in "pbtdkgfvszhmnlrw"}}
# CMUdict's American vowels in the nearest British code; enough to compare consonants and stress.
_CMU = {"ax": "E", "aa": "B:", "ae": "A", "ah": "Q", "ao": "C:", "aw": "au", "ay": "ai", "eh": "e", "er": "E:",
        "ey": "ei", "ih": "i", "iy": "i:", "ow": "Eu", "oy": "Ci", "uh": "u", "uw": "u:", "th": "W",
        "dh": "T", "sh": "F", "zh": "V", "ng": "N", "y": "j", "ch": "tF", "jh": "dV", "hh": "h",
        **{c: c for c in "pbtdkgfvszmnlrw"}}
_OALD_LINE = re.compile(r'^\( "([^"]+)"\s+\S+\s+\(([^)]*)\)')
_CMU_LINE = re.compile(r'^\("([^"]+)" \S+ \((.*)\)\)$')


def read_oald(path=OALD):
    """Lower-cased spelling: list of codes (a name and a word of one spelling both kept)."""
    table = {}
    with open(path, encoding="latin-1") as f:
        for line in f:
            m = _OALD_LINE.match(line)
            if not m:
                continue
            phones = [p for p in m.group(2).split() if p != "-"]
            segments = []
            for p in phones:
                stress = {"1": phonetic.PRIMARY, "2": phonetic.SECONDARY}.get(p[-1], "")
                segments.append(phonetic.Segment(_OALD[p.rstrip("012")], stress))
            _drop_final_r(segments)
            _unmark_ambiguous(segments)
            if len(segments) > 1 and segments[-1].code == "i:" and not segments[-1].stress:
                segments[-1].code = "i"  # the happy vowel
            table.setdefault(m.group(1).lower(), []).append(phonetic.render(segments))
    return table


def read_cmu(path=CMU):
    """Lower-cased spelling: list of codes; the primary mark only where CMUdict 0.4 gives one stress."""
    table = {}
    with open(path, encoding="latin-1") as f:
        for line in f:
            m = _CMU_LINE.match(line.strip())
            if not m:
                continue
            segments = []
            for syllable in re.findall(r"\(\(([^)]*)\) (\d)\)", m.group(2)):
                phones, stress = syllable[0].split(), syllable[1]
                for p in phones:
                    code = _CMU[p]
                    vowel = code[0] in "iueAEQCBaZ"
                    segments.append(phonetic.Segment(code, {"1": phonetic.PRIMARY, "2": phonetic.SECONDARY}
                                                     .get(stress, "") if vowel else ""))
            _unmark_ambiguous(segments)
            table.setdefault(m.group(1).lower(), []).append(phonetic.render(segments))
    return table


def _unmark_ambiguous(segments):
    """Several primary marks (OALD's names, CMUdict 0.4 without secondary stress) tell no primary."""
    if sum(s.stress == phonetic.PRIMARY for s in segments) > 1:
        for s in segments:
            s.stress = ""


def _drop_final_r(segments):
    """OALD writes the linking r of a final r-vowel (Aberdare e@ r); RP says none before a pause."""
    if len(segments) > 1 and segments[-1].code == "r" and segments[-2].code not in phonetic._CONSONANTS:
        segments.pop()


def agree(code, readings, strict=False):
    """One of the readings has the code's sounds and primary stress; unless strict, an unstressed vowel
    may be another weak one (i, E, u, i:), a schwa before n or l a syllabic consonant, and secondary
    marks are ignored."""
    return any(_same(*(_key(c, strict) for c in _both_marked(code, r))) for r in readings)


def _both_marked(code, reading):
    """The two without their primary marks when one has none (OALD's names tell no primary)."""
    if phonetic.PRIMARY in code and phonetic.PRIMARY in reading:
        return code, reading
    return code.replace(phonetic.PRIMARY, ""), reading.replace(phonetic.PRIMARY, "")


def _same(a, b):
    """The same sounds, and the same primary stress where both mark one."""
    return a[0] == b[0] and (a[1] == b[1] or a[1] is None or b[1] is None)


def agree_loosely(code, readings):
    """One of the American readings has the code's consonants (r before a vowel only), a British
    counterpart of each vowel and the same primary stress where both mark one."""
    return any(_american_match(code, r) for r in readings)


# The British vowels an American one of CMUdict (in the code of _CMU) stands for.
_BRITISH = {"B:": {"B:", "C", "A"}, "A": {"A", "B:"}, "Q": {"Q", "E", "C"}, "C:": {"C:", "C"},
            "E:": {"E:", "E", "ZE", "Q", "iE", "uE"}, "e": {"e", "ZE", "A"}, "i": {"i", "iE", "E"},
            "i:": {"i:", "i", "iE"}, "Eu": {"Eu"}, "u": {"u", "uE"}, "u:": {"u:", "u", "uE"},
            "ei": {"ei", "ZE"}, "ai": {"ai", "aiE"}, "au": {"au", "auE"}, "Ci": {"Ci"}}


# American vowels an unstressed syllable weakens (ə, ɪ, ʊ, ʌ as CMUdict writes ə), against British ə, ɪ, ʊ.
_WEAK_AMERICAN = {"E", "i", "i:", "u", "u:", "Q", "E:"}


def _american_match(code, american):
    ours, theirs = (_skeleton(c) for c in _both_marked(code, american))
    if ours[0] != theirs[0] or len(ours[1]) != len(theirs[1]):
        return False
    if None not in (ours[2], theirs[2]) and ours[2] != theirs[2]:
        return False
    return all(b in _BRITISH.get(a[0], ()) or not a[1] and not b_stressed and a[0] in _WEAK_AMERICAN and
               b in check._WEAK | {"E"} for a, (b, b_stressed) in zip(theirs[1], ours[1]))


def _skeleton(code):
    """Consonants (r before a vowel only), vowels with their stress, and the primary syllable."""
    plain = re.sub(r"r(?![57]?[iueAEQCBaZ])", "", _syllabic(code.replace(phonetic.SECONDARY, "")))
    sounds = check.sounds(plain)
    consonants = [s for s, _ in sounds if s[0] not in check.VOWEL]
    vowels = [(s, stressed and "5" in plain) for s, stressed in sounds if s[0] in check.VOWEL]
    return consonants, vowels, phonetic._primary(code)


def _syllabic(code):
    """A schwa before a final or preconsonantal n or l, as a syllabic consonant (Jackson 5dVAksn)."""
    return re.sub(r"(?<=[^iueAEQCBaZ:57])E([nl])(?![iueAEQCBaZ])", r"\1", code)


def _key(code, strict):
    if not strict:
        code = _syllabic(code)
        code = code.replace(phonetic.SECONDARY, "")
    items = []
    for sound, stressed in check.sounds(code):
        stressed = stressed and phonetic.PRIMARY in code
        items.append("V" if not strict and not stressed and sound in check._WEAK else sound)
    return items, phonetic._primary(code)
