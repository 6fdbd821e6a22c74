import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls
import Kelth.Pos

// Order type, platform and the search text, three parts of equal width.
// The drop-downs keep their own choice; every change reaches the page at once.
Item {
    id: filter
    objectName: "OnlineOrderFilter"
    required property OnlineOrderPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    height: 100 * hf

    component Drop: QQC.ComboBox {
        width: (filter.width - 80 * filter.wf) / 3
        height: 64 * filter.hf
        textRole: "label"
        valueRole: "value"
        font.pixelSize: DesignScale.readable(20)
    }
    Row {
        x: 20 * filter.wf
        anchors.verticalCenter: parent.verticalCenter
        spacing: 20 * filter.wf
        Drop {
            objectName: "onlineOrderTypeFilter"
            model: filter.controller.orderTypeChoices
            onActivated: filter.controller.setOrderTypeFilter(currentValue)
        }
        Drop {
            objectName: "onlinePlatformFilter"
            model: filter.controller.platformChoices
            onActivated: filter.controller.setPlatformFilter(currentValue)
        }
        QQC.TextField {
            id: search
            objectName: "onlineOrderSearch"
            width: (filter.width - 80 * filter.wf) / 3
            height: 64 * filter.hf
            placeholderText: I18n.tr("onlineOrderPage.search")
            font.pixelSize: DesignScale.readable(20)
            inputMethodHints: Qt.ImhNoPredictiveText
            onTextChanged: filter.controller.setKeyword(text)
        }
    }
}
