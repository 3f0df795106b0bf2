# Makes the embedded fonts from the system's open-licensed ones, and adds them to `generated`.
set(FONTTOOLS_PYTHON /usr/bin/python3 CACHE FILEPATH "A Python that has fontTools")
set(NOTO_SANS_DIR /usr/share/fonts/truetype/noto CACHE PATH "Where Noto Sans is")
set(MPLUS_DIR /usr/share/fonts/opentype/mplus CACHE PATH "Where M PLUS 1 is")
set(NOTO_SANS_LICENCE /usr/share/doc/fonts-noto-core/copyright CACHE FILEPATH "Noto Sans' licence")
set(MPLUS_LICENCE /usr/share/doc/fonts-mplus/copyright CACHE FILEPATH "M PLUS 1's licence")

function(add_font id family style source)
    set(script ${CMAKE_CURRENT_SOURCE_DIR}/rename_font.py)
    set(font ${CMAKE_CURRENT_BINARY_DIR}/${id}.font)
    add_custom_command(OUTPUT ${font}
        COMMAND ${FONTTOOLS_PYTHON} ${script} ${source} ${font} ${family} ${style}
        DEPENDS ${script} ${source}
        VERBATIM)
    file(APPEND ${font_list}.new "${id} 8 \"${id}.font\"\n")
    set(generated ${generated} ${font} PARENT_SCOPE)
endfunction()

# Included by the resource script. Type 8 is RT_FONT, for which the resource compiler has no name.
set(font_list ${CMAKE_CURRENT_BINARY_DIR}/Fonts.rc)
file(WRITE ${font_list}.new "")

set(noto ${NOTO_SANS_DIR}/NotoSans)
add_font(2054 "Morva Clean" "Bold" ${noto}-Bold.ttf)
add_font(2055 "Morva Clean" "Bold Italic" ${noto}-BoldItalic.ttf)
add_font(2056 "Morva Clean SemiCondensed" "Bold" ${noto}-SemiCondensedBold.ttf)
add_font(2057 "Morva Clean SemiCondensed" "Bold Italic" ${noto}-SemiCondensedBoldItalic.ttf)
add_font(2058 "Morva Clean" "Italic" ${noto}-Italic.ttf)
add_font(2059 "Morva Clean Light" "Regular" ${noto}-Light.ttf)
add_font(2060 "Morva Clean Light" "Italic" ${noto}-LightItalic.ttf)
add_font(2061 "Morva Clean" "Regular" ${noto}-Regular.ttf)
add_font(2062 "Morva Clean SemiCondensed" "Regular" ${noto}-SemiCondensed.ttf)
add_font(2063 "Morva Clean SemiCondensed" "Italic" ${noto}-SemiCondensedItalic.ttf)

set(mplus ${MPLUS_DIR}/Mplus1)
add_font(2064 "Mizo Clean PlusN" "B" ${mplus}-Bold.otf)
add_font(2065 "Mizo Clean PlusN" "EL" ${mplus}-ExtraLight.otf)
add_font(2066 "Mizo Clean PlusN" "H" ${mplus}-Black.otf)
add_font(2067 "Mizo Clean PlusN" "L" ${mplus}-Light.otf)
add_font(2068 "Mizo Clean PlusN" "M" ${mplus}-Medium.otf)
add_font(2069 "Mizo Clean PlusN" "R" ${mplus}-Regular.otf)

file(COPY_FILE ${font_list}.new ${font_list} ONLY_IF_DIFFERENT)
list(APPEND generated ${font_list})

configure_file(${NOTO_SANS_LICENCE} ${installed}/licenses/MorvaClean-NotoSans.txt COPYONLY)
configure_file(${MPLUS_LICENCE} ${installed}/licenses/MizoClean-MPLUS1.txt COPYONLY)
