# Turns data/words/0.txt, 1.txt, ... (UTF-8, one entry a line; one file a
# category, numbered from 0 without a gap) into a C++ source with the lists
# as UTF-16 literals, and the header data/category_count.h with how many
# there are. Run with -DWORDS_DIR=... -DOUTPUT=... -DCOUNT_HEADER=...
#
# Each output is rewritten only when its text changes, so a new word
# recompiles the lists alone, and only a new category what counts them.
cmake_minimum_required(VERSION 3.25)

# The draw order counts a category's words in a byte (Form1::drawCursor runs
# up to the number of words), so a longer list could not be played through.
set(most_words 255)

file(GLOB word_files RELATIVE "${WORDS_DIR}" "${WORDS_DIR}/*.txt")
list(LENGTH word_files category_count)
if(category_count EQUAL 0)
    message(FATAL_ERROR "${WORDS_DIR} holds no word list (0.txt for the first category)")
endif()
math(EXPR last "${category_count} - 1")
foreach(index RANGE 0 ${last})
    if(NOT "${index}.txt" IN_LIST word_files)
        list(SORT word_files COMPARE NATURAL)
        list(JOIN word_files ", " shown)
        message(FATAL_ERROR "${WORDS_DIR} holds ${shown}: the categories' files are numbered 0.txt, 1.txt, ... "
                            "without a gap, and ${index}.txt is missing")
    endif()
endforeach()

function(write_if_changed path text)
    file(WRITE "${path}.tmp" "${text}")
    file(COPY_FILE "${path}.tmp" "${path}" ONLY_IF_DIFFERENT)
    file(REMOVE "${path}.tmp")
endfunction()

set(body "// Generated from data/words/*.txt; edit those files instead.\n#include \"data/word_lists.h\"\n\n#include <array>\n\nnamespace quorindale {\nnamespace {\n")
set(table "")
foreach(index RANGE 0 ${last})
    file(READ "${WORDS_DIR}/${index}.txt" content)
    string(REGEX REPLACE "\r" "" content "${content}")
    string(REGEX REPLACE "\n$" "" content "${content}")
    string(REPLACE ";" "\\;" content "${content}")
    string(REPLACE "\n" ";" lines "${content}")
    list(LENGTH lines words)
    if(words GREATER most_words)
        message(FATAL_ERROR "data/words/${index}.txt has ${words} words; a category holds at most ${most_words} "
                            "(the draw order counts its words in a byte). Move some into a new category.")
    endif()
    string(APPEND body "constexpr std::u16string_view list${index}[] = {\n")
    foreach(line IN LISTS lines)
        if(line MATCHES "[\"\\\\]")
            message(FATAL_ERROR "${index}.txt: quotes and backslashes are not allowed: ${line}")
        endif()
        string(APPEND body "    u\"${line}\",\n")
    endforeach()
    string(APPEND body "};\n")
    string(APPEND table "    std::span<const std::u16string_view>(list${index}),\n")
endforeach()
string(APPEND body "\nconstexpr std::array<std::span<const std::u16string_view>, ${category_count}> lists{\n${table}};\n} // namespace\n\n")
string(APPEND body "std::span<const std::u16string_view> wordList(int category)\n{\n    return lists.at(static_cast<std::size_t>(category));\n}\n\n} // namespace quorindale\n")
write_if_changed("${OUTPUT}" "${body}")

write_if_changed("${COUNT_HEADER}" "// Generated from the files in data/words/, one a category.\n#pragma once\n\nnamespace quorindale {\n\ninline constexpr int categoryCount = ${category_count};\n\n} // namespace quorindale\n")
