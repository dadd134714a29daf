// The plan the DXF open benchmarks read, written as other programs write one:
// texts, circles, dashed arcs and lines in turn on 16 layers, some texts with
// a "%%d", so that each is decoded on the way; the walk of a file's pairs
// that every open is judged against; and a reference that no reader of the
// program takes part in, the file's lines read by the standard library.
#pragma once

#include "dxf/dxf_pairs.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace pel::bench {

struct DxfPlanWords {
    std::string layer, room;        // the words layer names and texts begin with
    const char* codePage = nullptr; // the header's $DWGCODEPAGE, where the words need one
};

inline void writeDxfPlan(const std::string& path, int entities, const DxfPlanWords& words) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    const auto pair = [f](int code, const std::string& value) {
        std::fprintf(f, "%3d\r\n%s\r\n", code, value.c_str());
    };
    pair(0, "SECTION"), pair(2, "HEADER"), pair(9, "$ACADVER"), pair(1, "AC1009");
    if (words.codePage) pair(9, "$DWGCODEPAGE"), pair(3, words.codePage);
    pair(0, "ENDSEC");
    pair(0, "SECTION"), pair(2, "TABLES"), pair(0, "TABLE"), pair(2, "LAYER");
    for (int l = 0; l < 16; ++l) pair(0, "LAYER"), pair(2, words.layer + std::to_string(l)), pair(70, "0");
    pair(0, "ENDTAB"), pair(0, "ENDSEC"), pair(0, "SECTION"), pair(2, "ENTITIES");
    for (int i = 0; i < entities; ++i) {
        const std::string x = std::to_string((i % 400) * 3), y = std::to_string((i / 400) * 3);
        const std::string layer = words.layer + std::to_string(i % 16), colour = std::to_string(i % 8 + 1);
        switch (i % 4) {
        case 0:
            pair(0, "TEXT"), pair(8, layer), pair(62, colour), pair(10, x), pair(20, y), pair(30, "0.0");
            pair(40, i % 8 == 0 ? "0.25" : "0.125"), pair(1, words.room + std::to_string(i) + (i % 8 ? "" : " 45%%d"));
            pair(50, "0");
            pair(72, std::to_string(i % 3)), pair(11, x), pair(21, y);
            break;
        case 1: pair(0, "CIRCLE"), pair(8, layer), pair(62, colour), pair(10, x), pair(20, y), pair(40, "1.5"); break;
        case 2:
            pair(0, "ARC"), pair(8, layer), pair(6, "DASHED"), pair(10, x), pair(20, y), pair(40, "1"), pair(50, "30"),
                pair(51, "200");
            break;
        default:
            pair(0, "LINE"), pair(8, layer), pair(62, colour), pair(10, x), pair(20, y), pair(30, "0.0"),
                pair(11, x + ".5"), pair(21, y + ".5"), pair(31, "0.0");
            break;
        }
    }
    pair(0, "ENDSEC"), pair(0, "EOF");
    std::fclose(f);
}

// The file walked pair by pair with the reader's own pair and number
// readers: each code line a number, each value of a coordinate, size or angle
// group a number too, the others kept as they stand.
inline void readPairs(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    DxfPairs pairs(f);
    int64_t n = 0;
    double sum = 0;
    while (pairs.next() == DxfPairs::Next::Pair) {
        if (pairs.code() >= 10 && pairs.code() < 60) sum += readDxfNumber(pairs.value()).value_or(0);
        ++n;
    }
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(sum);
    std::fclose(f);
}

// The file's bytes read and split into lines by the standard library alone:
// a measure of the machine that stays where it is when the program's reader
// gets slower or faster, pair reading and all.
inline void readLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    int64_t lines = 0;
    size_t bytes = 0;
    while (std::getline(in, line)) ++lines, bytes += line.size();
    benchmark::DoNotOptimize(lines);
    benchmark::DoNotOptimize(bytes);
}

} // namespace pel::bench
