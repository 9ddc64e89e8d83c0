/*
 * Reads path text command by command and drives an SvgPathBuilder with absolute coordinates. The
 * run loop picks the command letter or repeats the last one, and execute reads its numbers and
 * draws. The reader remembers the last control point and whether it came from a cubic or a
 * quadratic, because the smooth commands mirror it. The current point is kept by the builder
 * alone, so relative commands ask it for their origin.
 */
#include "letters/SvgPathData.h"

#include <cctype>

#include "letters/SvgNumbers.h"

namespace {

// Number of arguments of one repetition of a command (lower case), 0 for z.
int argumentCount(char command) {
    switch (command) {
        case 'm': case 'l': case 't': return 2;
        case 'h': case 'v': return 1;
        case 'c': return 6;
        case 's': case 'q': return 4;
        case 'a': return 7;
        case 'z': return 0;
        // run() tests only for this negative result; execute() asks for its own number counts.
        default: return -1;
    }
}

class PathDataReader {
public:
    PathDataReader(const char* d, SvgPathBuilder& b) : _scan(d), _b(b) {}

    bool run(std::string* error) {
        char command = 0;
        bool first = true;
        while (true) {
            _scan.skipSeparators();
            if (_scan.atEnd()) return true;
            char c = _scan.peek();
            if (std::isalpha(static_cast<unsigned char>(c))) {
                _scan.advance();
                if (argumentCount(static_cast<char>(std::tolower(c))) < 0) return fail(error, "unknown command");
                // Without a move first, drawing would start from the builder's default point.
                if (first && c != 'M' && c != 'm') return fail(error, "path does not start with a move");
                command = c;
                first = false;
                if (std::tolower(c) == 'z') {
                    _b.close();
                    _lastCubic = _lastQuad = false;
                    // z takes no numbers, so execute() is skipped. The command stays z, which
                    // makes a number right after it an error.
                    continue;
                }
            } else if (command == 0 || std::tolower(command) == 'z') {
                return fail(error, "number without a command");
            } else if (command == 'M') {
                // "M0 0 10 0 10 10" is thus one move and two lines. The switch happens only when a
                // number follows, so a new M letter still moves.
                command = 'L';  // a move's further pairs are lines
            } else if (command == 'm') {
                command = 'l';
            }
            // The numbers of one repetition are read before anything is drawn, so an incomplete
            // group adds no segment while earlier ones stay.
            if (!execute(command)) return fail(error, "bad or missing numbers");
        }
    }

private:
    bool fail(std::string* error, const char* why) {
        if (error) *error = why;
        return false;
    }

    bool numbers(float* v, int n) {
        for (int i = 0; i < n; ++i) {
            if (!_scan.readNumber(v[i])) return false;
        }
        return true;
    }

    bool execute(char command) {
        bool relative = std::islower(static_cast<unsigned char>(command));
        char kind = static_cast<char>(std::tolower(command));
        float v[7];
        // The origin is taken once per repetition, so in a relative curve both control points and
        // the end count from the segment's start.
        float ox = relative ? _b.currentX() : 0, oy = relative ? _b.currentY() : 0;
        bool cubic = false, quad = false;
        switch (kind) {
            case 'm':
                if (!numbers(v, 2)) return false;
                _b.moveTo(ox + v[0], oy + v[1]);
                break;
            case 'l':
                if (!numbers(v, 2)) return false;
                _b.lineTo(ox + v[0], oy + v[1]);
                break;
            case 'h':
                if (!numbers(v, 1)) return false;
                _b.lineTo(ox + v[0], _b.currentY());
                break;
            case 'v':
                if (!numbers(v, 1)) return false;
                _b.lineTo(_b.currentX(), oy + v[0]);
                break;
            case 'c':
                if (!numbers(v, 6)) return false;
                curve(ox + v[0], oy + v[1], ox + v[2], oy + v[3], ox + v[4], oy + v[5]);
                cubic = true;
                break;
            case 's': {
                if (!numbers(v, 4)) return false;
                float c1x = _b.currentX(), c1y = _b.currentY();
                // Mirrors the earlier control through the current point to keep the tangent: at
                // (10, 0) with control (8, 3) the new one is (12, -3). After anything but a cubic,
                // the control is the current point itself.
                if (_lastCubic) c1x = 2 * c1x - _ctrlX, c1y = 2 * c1y - _ctrlY;
                curve(c1x, c1y, ox + v[0], oy + v[1], ox + v[2], oy + v[3]);
                cubic = true;
                break;
            }
            case 'q':
                if (!numbers(v, 4)) return false;
                quadratic(ox + v[0], oy + v[1], ox + v[2], oy + v[3]);
                quad = true;
                break;
            case 't': {
                if (!numbers(v, 2)) return false;
                float cx = _b.currentX(), cy = _b.currentY();
                if (_lastQuad) cx = 2 * cx - _ctrlX, cy = 2 * cy - _ctrlY;
                // quadratic() stores this derived control, so a chain of t commands keeps
                // mirroring from one to the next.
                quadratic(cx, cy, ox + v[0], oy + v[1]);
                quad = true;
                break;
            }
            case 'a': {
                bool large = false, sweep = false;
                // Flags need their own reader because they may be packed: in "0110" the flags are
                // 0 and 1 and the next number is 10, where readNumber would take it all as one.
                if (!numbers(v, 3) || !_scan.readFlag(large) || !_scan.readFlag(sweep) || !numbers(v + 3, 2))
                    return false;
                _b.arcTo(v[0], v[1], v[2], large, sweep, ox + v[3], oy + v[4]);
                break;
            }
            default:
                return false;
        }
        // Updated after each successful command, so a line, move or arc in between stops the
        // mirroring.
        _lastCubic = cubic;
        _lastQuad = quad;
        return true;
    }

    void curve(float c1x, float c1y, float c2x, float c2y, float x, float y) {
        _b.cubicTo(c1x, c1y, c2x, c2y, x, y);
        _ctrlX = c2x;
        _ctrlY = c2y;
    }

    void quadratic(float cx, float cy, float x, float y) {
        _b.quadTo(cx, cy, x, y);
        // Keeps the quadratic's own control, not the two cubic ones the builder derives, since t
        // must mirror the former.
        _ctrlX = cx;
        _ctrlY = cy;
    }

    SvgNumberScanner _scan;
    SvgPathBuilder& _b;
    float _ctrlX = 0, _ctrlY = 0;  // last control point, for the smooth commands
    bool _lastCubic = false, _lastQuad = false;
};

}  // namespace

bool svgParsePathData(const char* d, SvgPathBuilder& builder, std::string* error) {
    return PathDataReader(d, builder).run(error);
}
