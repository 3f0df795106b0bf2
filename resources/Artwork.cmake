# Renders the icons and pictures from artwork/, and adds them to `generated`.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)

# LAYERS names the hidden elements of the drawing that are to be shown.
function(render_png png drawing width)
    cmake_parse_arguments(PARSE_ARGV 3 ARG "" "" LAYERS)
    set(svg ${CMAKE_CURRENT_SOURCE_DIR}/artwork/${drawing}.svg)
    set(css ${CMAKE_CURRENT_BINARY_DIR}/${png}.css)
    list(TRANSFORM ARG_LAYERS REPLACE "(.+)" "#\\1 { display: inline !important }")
    list(JOIN ARG_LAYERS "\n" rules)
    file(CONFIGURE OUTPUT ${css} CONTENT "${rules}\n")
    add_custom_command(OUTPUT ${png}
        COMMAND ${RSVG_CONVERT} --width ${width} --stylesheet ${css} --output ${png} ${svg}
        DEPENDS ${svg} ${css}
        VERBATIM)
endfunction()

function(add_picture name width)
    render_png(${name}.png ${name} ${width})
    set(generated ${generated} ${CMAKE_CURRENT_BINARY_DIR}/${name}.png PARENT_SCOPE)
endfunction()

function(add_icon name drawing)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "SIZES;LAYERS")
    foreach(size ${ARG_SIZES})
        render_png(${name}-${size}.png ${drawing} ${size} LAYERS ${ARG_LAYERS})
        list(APPEND images ${name}-${size}.png)
    endforeach()
    # The largest size stays compressed.
    list(TRANSFORM images REPLACE "(.+-256.png)" "--raw=\\1" OUTPUT_VARIABLE arguments)
    add_custom_command(OUTPUT ${name}.ico
        COMMAND ${ICOTOOL} --create --output ${name}.ico ${arguments}
        DEPENDS ${images}
        VERBATIM)
    set(generated ${generated} ${CMAKE_CURRENT_BINARY_DIR}/${name}.ico PARENT_SCOPE)
endfunction()

add_icon(Application Application SIZES 16 24 32 48 256)

add_icon(Tray-offline Tray SIZES 16 32 LAYERS dimmed offline)
foreach(state normal syncing error paused badge)
    add_icon(Tray-${state} Tray SIZES 16 32 LAYERS ${state})
    add_icon(Tray-${state}-highlight Tray SIZES 16 32 LAYERS ${state} highlight)
endforeach()

# Three times their size at 96 dpi, since they are scaled to fit.
add_picture(Alert 96)
add_picture(ListAlert 162)
add_picture(ListError 48)
# Shown pixel for pixel.
add_picture(Credentials 48)
