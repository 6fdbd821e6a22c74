import QtQuick

// The editor's grid: lines 0.5 wide at every multiple of the cell below the
// width and the height.
Canvas {
    id: grid
    property real cellSize: 10
    property color color: "black"
    onCellSizeChanged: requestPaint()
    onColorChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        if (cellSize <= 0) return
        ctx.strokeStyle = grid.color
        ctx.lineWidth = 0.5
        ctx.beginPath()
        for (let x = 0; x < width; x += cellSize) { ctx.moveTo(x, 0); ctx.lineTo(x, height) }
        for (let y = 0; y < height; y += cellSize) { ctx.moveTo(0, y); ctx.lineTo(width, y) }
        ctx.stroke()
    }
}
